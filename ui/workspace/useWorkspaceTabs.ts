import { useCallback, useEffect, useRef, useState } from "react";

import type { ParseOutcome } from "../bridge/engine";
import { notify } from "../shell/notify";

export type WorkspaceTab = "text" | "viewer" | "stats" | "jq";
export const VIEW_TYPES = ["tree", "graph", "node", "table"] as const;
export type ViewType = (typeof VIEW_TYPES)[number];
const VIEW_TYPE_KEY = "json-viewer-view-type";
// The guided tour asks for the tree this way before it points at it.
const TOUR_OPEN_TREE_EVENT = "vellumtide-tour-open-tree";

export function isViewType(value: unknown): value is ViewType {
  return typeof value === "string" && (VIEW_TYPES as readonly string[]).includes(value);
}

function readViewType(): ViewType {
  try {
    const stored = localStorage.getItem(VIEW_TYPE_KEY);
    return isViewType(stored) ? stored : "tree";
  } catch {
    return "tree";
  }
}

// `activeTab` and `viewType`: a tab over the parsed document changes only when the text
// parses; choosing "text", "stats" or "jq" turns dual mode off.
export function useWorkspaceTabs(parse: (text: string) => Promise<ParseOutcome>, text: string, setDualMode: (on: boolean) => void) {
  const [activeTab, setActiveTab] = useState<WorkspaceTab>("text");
  const [viewType, setViewType] = useState<ViewType>(readViewType);
  const [searchRequest, setSearchRequest] = useState(0);
  const latestText = useRef(text);
  latestText.current = text;

  // The view-choice parse: true when the text parsed and its value is now the document's.
  const parsesForView = useCallback(async () => {
    const outcome = await parse(latestText.current);
    if (outcome.data !== null) return true;
    notify("error", `Invalid JSON: ${outcome.error ?? "Invalid JSON"}`);
    return false;
  }, [parse]);

  const chooseTab = useCallback(
    async (tab: WorkspaceTab) => {
      if (tab !== "viewer") setDualMode(false);
      if (tab === "text" || tab === "jq") return setActiveTab(tab);
      if (await parsesForView()) setActiveTab(tab);
    },
    [parsesForView, setDualMode],
  );

  // Ctrl+F: the tree search opens on the tree of a document that parses.
  const openSearch = useCallback(async () => {
    if (!(await parsesForView())) return;
    setViewType("tree");
    setActiveTab("viewer");
    setSearchRequest((n) => n + 1);
  }, [parsesForView]);

  useEffect(() => {
    const openTree = () => {
      setViewType("tree");
      setActiveTab("viewer");
    };
    window.addEventListener(TOUR_OPEN_TREE_EVENT, openTree);
    return () => window.removeEventListener(TOUR_OPEN_TREE_EVENT, openTree);
  }, []);

  const chooseViewType = useCallback(
    (next: ViewType) => {
      setViewType(next);
      try {
        localStorage.setItem(VIEW_TYPE_KEY, next);
      } catch {
        // a refused write is ignored
      }
      // The header follows with the viewer tab when it is not shown; choosing it here too
      // would parse twice and raise a failed parse's notice twice.
    },
    [],
  );

  // The host's view-tab message: view types and "viewer" open the viewer tab.
  const switchView = useCallback(
    (name: string) => {
      if (isViewType(name)) {
        setViewType(name);
        void chooseTab("viewer");
      } else if (name === "viewer") {
        setViewType("tree");
        void chooseTab("viewer");
      } else if (name === "text" || name === "stats" || name === "jq") {
        void chooseTab(name);
      }
    },
    [chooseTab],
  );

  return {
    activeTab,
    viewType,
    chooseTab: (tab: WorkspaceTab) => void chooseTab(tab),
    chooseViewType,
    switchView,
    openSearch: () => void openSearch(),
    searchRequest,
  };
}
