import { useCallback } from "react";

import type { ParseOutcome } from "../bridge/engine";
import { notify } from "../shell/notify";
import { useAppStore } from "../state/store";
import { isViewType, type ViewType, type WorkspaceTab } from "../state/workspace";

export { isViewType, VIEW_TYPES, type ViewType, type WorkspaceTab } from "../state/workspace";

const VIEW_TYPE_KEY = "json-viewer-view-type";
// A parse not answered by then (a huge text) is waited for in the tab chosen, with its progress.
const WAIT_IN_TAB_MS = 150;

/** The view type last chosen, which a viewer page opens on. */
export function readViewType(): ViewType {
  try {
    const stored = localStorage.getItem(VIEW_TYPE_KEY);
    return isViewType(stored) ? stored : "tree";
  } catch {
    return "tree";
  }
}

// `activeTab` and `viewType` live in the interface store, where the header reads them. A tab
// over the parsed document changes only when the text parses; choosing "text", "stats" or
// "jq" turns dual mode off.
export function useWorkspaceTabs(parse: () => Promise<ParseOutcome>, setDualMode: (on: boolean) => void) {
  const activeTab = useAppStore((s) => s.activeTab);
  const viewType = useAppStore((s) => s.viewType);
  const searchRequest = useAppStore((s) => s.searchRequest);

  // The view-choice parse: true when the text parsed and its value is now the document's.
  const parsesForView = useCallback(async () => {
    const outcome = await parse();
    if (outcome.data !== null) return true;
    if (outcome.cancelled && outcome.error) notify("information", outcome.error);
    else notify("error", `Invalid JSON: ${outcome.error ?? "Invalid JSON"}`);
    return false;
  }, [parse]);

  const chooseTab = useCallback(
    async (tab: WorkspaceTab) => {
      const { showTab } = useAppStore.getState();
      if (tab !== "viewer") setDualMode(false);
      if (tab === "text" || tab === "jq") return showTab(tab);
      const parsing = parsesForView();
      const quick = await Promise.race([parsing, new Promise<null>((done) => window.setTimeout(() => done(null), WAIT_IN_TAB_MS))]);
      if (quick !== null) {
        if (quick) showTab(tab);
        return;
      }
      const before = useAppStore.getState().activeTab;
      showTab(tab);
      // A text that does not parse leaves the tab it was asked from, as a quick parse would.
      if (!(await parsing) && useAppStore.getState().activeTab === tab) showTab(before);
    },
    [parsesForView, setDualMode],
  );

  // Ctrl+F: the tree search opens on the tree of a document that parses.
  const openSearch = useCallback(async () => {
    if (!(await parsesForView())) return;
    const store = useAppStore.getState();
    store.showViewType("tree");
    store.showTab("viewer");
    store.requestSearch();
  }, [parsesForView]);

  const chooseViewType = useCallback((next: ViewType) => {
    useAppStore.getState().showViewType(next);
    try {
      localStorage.setItem(VIEW_TYPE_KEY, next);
    } catch {
      // a refused write is ignored
    }
    // The header follows with the viewer tab when it is not shown; choosing it here too
    // would parse twice and raise a failed parse's notice twice.
  }, []);

  // The host's view-tab message: view types and "viewer" open the viewer tab.
  const switchView = useCallback(
    (name: string) => {
      const { showViewType } = useAppStore.getState();
      if (isViewType(name)) {
        showViewType(name);
        void chooseTab("viewer");
      } else if (name === "viewer") {
        showViewType("tree");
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
