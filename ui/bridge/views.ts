// Typed calls for the tree, table and statistics views. The engine holds each open tree
// (its expansion set, mode and search) and answers windows of rows; tables and statistics
// are models of a document handle.

import { callBridge } from "./host";

export type ValueType = "null" | "array" | "object" | "string" | "number" | "boolean";

export interface TreeRow {
  id: string;
  keyName: string;
  path: string;
  level: number;
  isComplex: boolean;
  isExpanded: boolean;
  childCount: number;
  truncated: boolean;
  matchesSearch: boolean;
  type: ValueType;
  text?: string; // primitives: the value text
}

// Stands in a capped list for the children not listed; activating it lists `batch`.
export interface MoreRow {
  id: string;
  kind: "more";
  path: string; // the container's location
  level: number;
  moreCount: number;
  batch: number;
}

export type TreeListRow = TreeRow | MoreRow;

export const isMoreRow = (row: TreeListRow): row is MoreRow => "kind" in row && row.kind === "more";

// A step to a match: the match, the row that shows it, its place and how many there are.
export interface MatchStep {
  match: string;
  shown: string;
  ordinal: number;
  matchCount: number;
}

export interface Crumb {
  label: string;
  target: string;
}

export interface TreeWindow {
  rows: TreeListRow[];
  start: number;
  rowCount: number;
  nodeCount: number;
  depth: number;
  depthCap: number;
  hasResults: boolean;
  matchCount: number;
  selectedRow: number | null;
  selectedType: ValueType | "undefined";
  breadcrumb: Crumb[];
}

export type TreeAction = "toggle" | "expand" | "collapse" | "expandAll" | "collapseAll" | "showBatch";

export const openTree = (handle: number, performanceMode: boolean) => callBridge("tree.open", { handle, performanceMode });
export const updateTree = (tree: number, handle: number, performanceMode: boolean, search: string) =>
  callBridge("tree.update", { tree, handle, performanceMode, search });
export const treeWindow = (tree: number, start: number, count: number, selected: string) =>
  callBridge("tree.window", { tree, start, count, selected });
export const treeAction = (tree: number, action: TreeAction, location?: string, batch?: number) =>
  callBridge("tree.action", { tree, action, location, batch });
export const stepMatch = (tree: number, from: string, forward: boolean) => callBridge("tree.step", { tree, from, forward });
export const closeTree = (tree: number) => callBridge("tree.close", { tree });
export const copyText = (handle: number, location: string, what: "value" | "path" | "snippet") =>
  callBridge("tree.copy", { handle, location, what });

export interface PrimitiveCell {
  kind: "primitive";
  type: ValueType;
  text: string;
  length?: number;
  clamped?: boolean;
}
export interface ContainerCell {
  kind: "container";
  isArray: boolean;
  childCount: number;
  location: string; // plain form: the key of this cell's view state
  at: string; // quoted form: how the nested table is asked for
  depth: number;
  open: boolean;
  table?: TableModel; // present when open, unless the view asks for it on its own
}
export type TableCell = PrimitiveCell | ContainerCell | { kind: "empty" };

export interface TableRow {
  key: string;
  cells: TableCell[];
}

interface TableBase {
  location: string;
  at: string;
  depth: number;
  banner?: string;
}
export type TableModel =
  | (TableBase & { kind: "primitive"; cell: PrimitiveCell })
  | (TableBase & { kind: "members"; rowCount: number; rows: TableRow[] })
  | (TableBase & { kind: "elements"; rowCount: number; rows: TableRow[]; cutNote?: string; moreLabel?: string })
  | (TableBase & { kind: "records"; columns: string[]; rowCount: number; virtual: boolean; start?: number; rows?: TableRow[] })
  | (TableBase & { kind: "closedRecords"; rowCount: number; label: string });

export interface TableRequest {
  handle: number;
  at: string;
  plain: string;
  depth: number;
  open: Record<string, boolean>;
  showAll: string[];
  start?: number;
  count?: number;
}
export const tableModel = (request: TableRequest) => callBridge("table.model", request);

export interface JsonStats {
  totalKeys: number;
  totalValues: number;
  maxDepth: number;
  valueTypes: Record<string, number>;
  arrayCount: number;
  objectCount: number;
  stringLength: number;
  numberCount: number;
  booleanCount: number;
  nullCount: number;
  averageDepth: string;
  typeOrder: string[]; // valueTypes' names in walk order
  structureComplexity: "Low" | "Medium" | "High";
}
export const computeStats = (handle: number) => callBridge("stats.compute", { handle });
