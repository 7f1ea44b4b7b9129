import { useEffect, useRef, useSyncExternalStore } from "react";

// How the workspace page drives the header it sits under. The shell draws the header above
// every page; the workspace page calls `useWorkspaceHeader` with its current inputs while it
// is shown, and the header draws the view tabs from them and calls their handlers:
//
//   useWorkspaceHeader({
//     activeTab,            // "viewer" | "text" | "stats" | "jq"
//     viewType,             // "tree" | "graph" | "node" | "table"
//     onTabChange,          // (tab) => void: Text, Stats and JQ Filter, and "viewer" after a view type
//     onViewTypeChange,     // (viewType) => void: Tree, Graph, Node, Table
//     onStartTour,          // optional: a triple click on the home logo starts the tour
//   });
//
// Dual mode is not passed: the header reads it from the editor preferences as the page does.
// Without a registered page (every tool page) the header shows no view tabs.

export type WorkspaceTab = "viewer" | "text" | "stats" | "jq";
export type ViewType = "tree" | "graph" | "node" | "table";

export interface WorkspaceHeaderInputs {
  activeTab: WorkspaceTab;
  viewType: ViewType;
  onTabChange: (tab: WorkspaceTab) => void;
  onViewTypeChange: (viewType: ViewType) => void;
  onStartTour?: () => void;
}

let inputs: WorkspaceHeaderInputs | null = null;
const listeners = new Set<() => void>();

function publish(next: WorkspaceHeaderInputs | null): void {
  inputs = next;
  for (const listener of listeners) listener();
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** The registered workspace's inputs, or null when the page shown is not the workspace. */
export function useWorkspaceHeaderInputs(): WorkspaceHeaderInputs | null {
  return useSyncExternalStore(subscribe, () => inputs);
}

/** Called by the workspace page on every render; the header follows while the page lives. */
export function useWorkspaceHeader(next: WorkspaceHeaderInputs): void {
  const owner = useRef(next);
  owner.current = next;
  const { activeTab, viewType } = next;
  useEffect(() => {
    // Handlers go through the ref so the latest ones run without re-publishing.
    publish({
      activeTab,
      viewType,
      onTabChange: (tab) => owner.current.onTabChange(tab),
      onViewTypeChange: (view) => owner.current.onViewTypeChange(view),
      onStartTour: owner.current.onStartTour === undefined ? undefined : () => owner.current.onStartTour?.(),
    });
  }, [activeTab, viewType, next.onStartTour === undefined]);
  useEffect(() => () => publish(null), []);
}
