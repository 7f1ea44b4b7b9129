import { useCallback, useRef, useState } from "react";

import type { ParseOutcome } from "../bridge/engine";
import { notify } from "../shell/notify";

export type WorkspaceTab = "text" | "viewer" | "stats" | "jq";
export const VIEW_TYPES = ["tree", "graph", "node", "table"] as const;
export type ViewType = (typeof VIEW_TYPES)[number];
const VIEW_TYPE_KEY = "json-viewer-view-type";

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
  const latestText = useRef(text);
  latestText.current = text;

  const chooseTab = useCallback(
    async (tab: WorkspaceTab) => {
      if (tab !== "viewer") setDualMode(false);
      if (tab === "text" || tab === "jq") return setActiveTab(tab);
      const outcome = await parse(latestText.current);
      if (outcome.data === null) return notify("error", `Invalid JSON: ${outcome.error ?? "Invalid JSON"}`);
      setActiveTab(tab);
    },
    [parse, setDualMode],
  );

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

  return { activeTab, viewType, chooseTab: (tab: WorkspaceTab) => void chooseTab(tab), chooseViewType, switchView };
}
