// The node view's layered layout: cards ranked left to right by their depth in the card
// tree, children kept together in row order, parents level with their children.

import dagre from "@dagrejs/dagre";

import type { CardDiagram } from "../../bridge/viewModels";

export interface Placed {
  x: number; // top-left corner
  y: number;
}

export const cardNumber = (id: string) => Number(id.slice(1));

export function layoutCards(diagram: CardDiagram): Map<string, Placed> {
  const g = new dagre.graphlib.Graph();
  g.setGraph({ rankdir: "LR", ranksep: 80, nodesep: 36, edgesep: 16, marginx: 24, marginy: 24, ranker: "network-simplex" });
  g.setDefaultEdgeLabel(() => ({}));
  for (const card of diagram.cards) g.setNode(card.id, { width: card.width, height: card.height });
  // Edges in creation order of their targets, which is the order of the rows they leave.
  const edges = [...diagram.edges].sort((a, b) => cardNumber(a.target) - cardNumber(b.target));
  for (const edge of edges) g.setEdge(edge.source, edge.target);
  // The cards form a tree, so the depth-first first order (children in row order) has no
  // crossings for the barycentre sweeps to remove; they would only swap tied siblings,
  // which breaks the row order.
  dagre.layout(g, { disableOptimalOrderHeuristic: true });
  const placed = new Map<string, Placed>();
  for (const card of diagram.cards) {
    const centre = g.node(card.id);
    placed.set(card.id, { x: centre.x - card.width / 2, y: centre.y - card.height / 2 });
  }
  return placed;
}
