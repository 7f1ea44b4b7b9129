import { ChartColumn, FileText, Filter, GitFork, ListTree, Network, Table, type LucideIcon } from "lucide-react";

import type { ViewType, WorkspaceHeaderInputs, WorkspaceTab } from "./workspaceHeader";

const VIEW_TYPES: { type: ViewType; icon: LucideIcon }[] = [
  { type: "tree", icon: ListTree },
  { type: "graph", icon: GitFork },
  { type: "node", icon: Network },
  { type: "table", icon: Table },
];
const OTHER_TABS: { tab: Exclude<WorkspaceTab, "viewer">; icon: LucideIcon; key: string }[] = [
  { tab: "text", icon: FileText, key: "tabs.text" },
  { tab: "stats", icon: ChartColumn, key: "tabs.stats" },
  { tab: "jq", icon: Filter, key: "tabs.jq" },
];

interface Props {
  inputs: WorkspaceHeaderInputs;
  dualMode: boolean;
  t: (key: string) => string;
}

// In dual mode the text sits beside the chosen view, so both show as selected; Stats and
// JQ Filter replace the view and select alone.
export function isViewTypeSelected(type: ViewType, viewType: ViewType, activeTab: WorkspaceTab, dualMode: boolean): boolean {
  return (dualMode || activeTab === "viewer") && viewType === type;
}

export function isTabSelected(tab: Exclude<WorkspaceTab, "viewer">, activeTab: WorkspaceTab, dualMode: boolean): boolean {
  return tab === "text" ? dualMode || activeTab === "text" : !dualMode && activeTab === tab;
}

/** The workspace's view tabs in the header. */
export function ViewTabs({ inputs, dualMode, t }: Props) {
  const { activeTab, viewType, onTabChange, onViewTypeChange } = inputs;
  const chooseView = (type: ViewType) => {
    onViewTypeChange(type);
    if (activeTab !== "viewer") onTabChange("viewer");
  };
  return (
    <div className="view-tabs" role="tablist" aria-label={t("tabs.viewOptions")}>
      <div className="view-tabs__group" id="tour-tab-viewer">
        {VIEW_TYPES.map(({ type, icon: TabIcon }) => {
          const selected = isViewTypeSelected(type, viewType, activeTab, dualMode);
          return (
            <button key={type} id={`tour-tab-${type}`} type="button" role="tab" aria-selected={selected}
              className="view-tabs__tab" title={t(`tabs.${type}`)} onClick={() => chooseView(type)}>
              <TabIcon size={15} aria-hidden />
              <span className="view-tabs__label">{t(`tabs.${type}`)}</span>
            </button>
          );
        })}
      </div>
      <span className="view-tabs__separator" aria-hidden="true" />
      {OTHER_TABS.map(({ tab, icon: TabIcon, key }) => (
        <button key={tab} id={`tour-tab-${tab}`} type="button" role="tab" aria-selected={isTabSelected(tab, activeTab, dualMode)}
          className="view-tabs__tab" title={t(key)} onClick={() => onTabChange(tab)}>
          <TabIcon size={15} aria-hidden />
          <span className="view-tabs__label">{t(key)}</span>
        </button>
      ))}
    </div>
  );
}
