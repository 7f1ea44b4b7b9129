// The viewer page's tabs, which the header draws and the page changes. The page registers
// its commands while it is shown; without them (every tool page) the header shows no tabs.

import type { Slice } from "./slice";

export type WorkspaceTab = "viewer" | "text" | "stats" | "jq";
export const VIEW_TYPES = ["tree", "graph", "node", "table"] as const;
export type ViewType = (typeof VIEW_TYPES)[number];

export function isViewType(value: unknown): value is ViewType {
  return typeof value === "string" && (VIEW_TYPES as readonly string[]).includes(value);
}

export interface WorkspaceCommands {
  chooseTab(tab: WorkspaceTab): void; // Text, Stats and JQ Filter, and "viewer" after a view type
  chooseViewType(viewType: ViewType): void;
  startTour?(): void; // a triple click on the home logo
}

export interface WorkspaceSlice {
  activeTab: WorkspaceTab;
  viewType: ViewType;
  searchRequest: number; // grows each time Ctrl+F asks the tree for its search bar
  workspaceCommands: WorkspaceCommands | null;
  showTab(tab: WorkspaceTab): void;
  showViewType(viewType: ViewType): void;
  requestSearch(): void;
  /** The viewer page opens (with its commands) or closes (null): its tabs start afresh. */
  setWorkspaceCommands(commands: WorkspaceCommands | null, viewType?: ViewType): void;
}

export const createWorkspaceSlice: Slice<WorkspaceSlice> = (set) => ({
  activeTab: "text",
  viewType: "tree",
  searchRequest: 0,
  workspaceCommands: null,
  showTab: (activeTab) => set({ activeTab }),
  showViewType: (viewType) => set({ viewType }),
  requestSearch: () => set((state) => ({ searchRequest: state.searchRequest + 1 })),
  setWorkspaceCommands: (workspaceCommands, viewType = "tree") =>
    set(workspaceCommands === null ? { workspaceCommands } : { workspaceCommands, activeTab: "text", viewType, searchRequest: 0 }),
});
