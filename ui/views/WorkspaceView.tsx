import { StatsView } from "./stats/StatsView";
import { TableView } from "./table/TableView";
import { TreeView } from "./tree/TreeView";
import { GraphView } from "./graph/GraphView";
import { NodeView } from "./node/NodeView";
import { QueryPanel } from "./query/QueryPanel";

// What every view over the parsed document is given by the workspace. Views draw engine
// models of `handle` and keep only their own view state.
export interface WorkspaceViewProps {
  handle: number | null; // the parsed document, owned by the workspace; null before a parse
  performanceMode: boolean;
  searchRequest: number; // grows each time Ctrl+F asks the tree for its search bar
  text: string; // the editor text: the query panel's jq input
}

export type WorkspaceViewName = "tree" | "graph" | "node" | "table" | "stats" | "jq";

// The one place that picks the component drawing a view; each view's own folder holds it.
export function WorkspaceView({ name, ...props }: WorkspaceViewProps & { name: WorkspaceViewName }) {
  switch (name) {
    case "tree":
      return <TreeView {...props} />;
    case "table":
      return <TableView {...props} />;
    case "stats":
      return <StatsView {...props} />;
    case "graph":
      return <GraphView handle={props.handle} />;
    case "node":
      return <NodeView handle={props.handle} />;
    case "jq":
      return <QueryPanel text={props.text} />;
  }
}
