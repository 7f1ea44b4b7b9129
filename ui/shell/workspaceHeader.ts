import { useShallow } from "zustand/react/shallow";

import { useAppStore } from "../state/store";
import type { ViewType, WorkspaceTab } from "../state/workspace";

export type { ViewType, WorkspaceTab } from "../state/workspace";

// What the header draws the view tabs from and calls back; the viewer page registers its
// commands in the interface store while it is shown.
export interface WorkspaceHeaderInputs {
  activeTab: WorkspaceTab;
  viewType: ViewType;
  onTabChange: (tab: WorkspaceTab) => void;
  onViewTypeChange: (viewType: ViewType) => void;
  onStartTour?: () => void;
}

/** The workspace's tabs and commands, or null when the page shown is not the workspace. */
export function useWorkspaceHeaderInputs(): WorkspaceHeaderInputs | null {
  const { activeTab, viewType, commands } = useAppStore(
    useShallow((s) => ({ activeTab: s.activeTab, viewType: s.viewType, commands: s.workspaceCommands })),
  );
  if (commands === null) return null;
  return {
    activeTab,
    viewType,
    onTabChange: commands.chooseTab,
    onViewTypeChange: commands.chooseViewType,
    onStartTour: commands.startTour,
  };
}
