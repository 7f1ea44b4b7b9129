// The graph view's and the node view's models, built by the engine from a document handle.

import { callBridge } from "./host";

export type GraphNodeType = "root" | "object" | "array" | "string" | "number" | "boolean" | "null";
export type JsonPrimitive = string | number | boolean | null;

export interface GraphNode {
  id: string;
  name: string;
  type: GraphNodeType;
  value?: JsonPrimitive; // primitives only
  path: string;
  depth: number;
  childCount: number;
}

export interface GraphLink {
  source: string;
  target: string;
  key: string;
}

export interface GraphStats {
  totalNodes: number;
  totalLinks: number;
  typeCounts: Partial<Record<GraphNodeType, number>>; // in the order first met
  maxDepth: number;
}

interface WholeGraph {
  nodes: GraphNode[];
  links: GraphLink[];
  stats: GraphStats;
  truncated?: undefined;
}

// The engine drew only the first nodes of a very wide document.
interface CutGraph extends Omit<WholeGraph, "truncated"> {
  truncated: true;
  uncutNodes: number; // the nodes of the whole graph at this depth
  wholeDepth: number; // the deepest depth whose graph is drawn whole; 0 when none is
}

export type GraphModel = WholeGraph | CutGraph;

export type CardValueType = "string" | "number" | "boolean" | "null";

export type CardSlot =
  | { kind: "empty" }
  | { kind: "primitive"; value: string; valueType: CardValueType; truncated: boolean }
  | { kind: "nested"; childCount: number; handleId: string };

export type ObjectCardRow = CardSlot & { key: string; label: string };

export interface TableCardRow {
  rowKey: string;
  rowLabel: string;
  cells: CardSlot[];
}

interface CardBase {
  id: string;
  path: string;
  extraRows: number;
  width: number;
  height: number;
  highlighted: boolean;
}

export interface ObjectCard extends CardBase {
  kind: "object";
  rows: ObjectCardRow[];
}

export interface TableCard extends CardBase {
  kind: "table";
  columns: string[];
  columnLabels: string[];
  extraColumns: number;
  tableRows: TableCardRow[];
}

export type NodeCard = ObjectCard | TableCard;

export interface CardEdge {
  id: string;
  source: string;
  sourceHandle: string;
  target: string;
}

export interface CardDiagram {
  cards: NodeCard[];
  edges: CardEdge[];
  shownNodes: number;
  totalNodes: number;
  truncated: boolean;
}

export function buildGraph(handle: number, depth: number): Promise<GraphModel> {
  return callBridge("engine.graph", { handle, depth });
}

export function buildCards(handle: number): Promise<CardDiagram> {
  return callBridge("engine.cards", { handle });
}

/** Ids of the cards matching `query`, in creation order. */
export function searchCards(handle: number, query: string): Promise<string[]> {
  return callBridge("engine.cards_search", { handle, query });
}
