// The viewer page's tabs, which the header draws and the page changes, and the tree's search
// bar, kept across view changes. The page registers its commands while it is shown; without
// them (every tool page) the header shows no tabs and workspace commands do nothing.

import type { Slice } from "./slice";

export type WorkspaceTab = "viewer" | "text" | "stats" | "jq";
export const VIEW_TYPES = ["tree", "graph", "node", "table"] as const;
export type ViewType = (typeof VIEW_TYPES)[number];

export function isViewType(value: unknown): value is ViewType {
  return typeof value === "string" && (VIEW_TYPES as readonly string[]).includes(value);
}

export type TransformName = "beautify" | "minify" | "stringify" | "parse";

export interface WorkspaceCommands {
  chooseTab(tab: WorkspaceTab): void; // Text, Stats and JQ Filter, and "viewer" after a view type
  chooseViewType(viewType: ViewType): void;
  switchView(name: string): void; // a view type, "viewer", "text", "stats" or "jq"
  startTour?(): void; // a triple click on the home logo
  openSearch(): void;
  open(): void;
  save(): void;
  saveAs(): void;
  paste(): void;
  copy(): void;
  clear(): void;
  transform(name: TransformName): void;
  fixJson(): void;
  importFile(): void;
  togglePerformance(): void;
  showShortcuts(): void;
}

export interface TreeSearch {
  open: boolean;
  query: string;
}

export interface WorkspaceSlice {
  activeTab: WorkspaceTab;
  viewType: ViewType;
  searchRequest: number; // grows each time Ctrl+F asks the tree for its search bar
  treeSearch: TreeSearch;
  workspaceCommands: WorkspaceCommands | null;
  showTab(tab: WorkspaceTab): void;
  showViewType(viewType: ViewType): void;
  requestSearch(): void;
  openTreeSearch(): void;
  closeTreeSearch(): void;
  setTreeSearchQuery(query: string): void;
  /** The viewer page opens (with its commands) or closes (null): its tabs start afresh. */
  setWorkspaceCommands(commands: WorkspaceCommands | null, viewType?: ViewType): void;
}

export const createWorkspaceSlice: Slice<WorkspaceSlice> = (set) => ({
  activeTab: "text",
  viewType: "tree",
  searchRequest: 0,
  treeSearch: { open: false, query: "" },
  workspaceCommands: null,
  showTab: (activeTab) => set({ activeTab }),
  showViewType: (viewType) => set({ viewType }),
  requestSearch: () => set((state) => ({ searchRequest: state.searchRequest + 1 })),
  openTreeSearch: () => set((state) => ({ treeSearch: { ...state.treeSearch, open: true } })),
  closeTreeSearch: () => set({ treeSearch: { open: false, query: "" } }),
  setTreeSearchQuery: (query) => set((state) => ({ treeSearch: { ...state.treeSearch, query } })),
  setWorkspaceCommands: (workspaceCommands, viewType = "tree") =>
    set(workspaceCommands === null ? { workspaceCommands } : { workspaceCommands, activeTab: "text", viewType, searchRequest: 0 }),
});
