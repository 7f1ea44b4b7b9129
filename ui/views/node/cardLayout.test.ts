import assert from "node:assert/strict";
import { test } from "node:test";

import type { CardDiagram, NodeCard } from "../../bridge/viewModels";
import { layoutCards } from "./cardLayout";

// Cards of the given heights; edges as (source, target) card numbers, listed as the engine
// lists them: each when its target's subtree is done.
function diagram(heights: number[], edges: [number, number][]): CardDiagram {
  const cards = heights.map((height, i) => ({ id: `n${i}`, path: "$", kind: "object", rows: [], extraRows: 0, width: 280, height, highlighted: false }) as NodeCard);
  return {
    cards,
    edges: edges.map(([s, t]) => ({ id: `e-n${s}-n${t}`, source: `n${s}`, sourceHandle: `h-n${s}-0`, target: `n${t}` })),
    shownNodes: cards.length,
    totalNodes: cards.length,
    truncated: false,
  };
}

test("children stand in row order, top to bottom, in every column", () => {
  // The root's rows lead to n1 (one small child), n2 (a leaf) and n4 (three children);
  // the barycentre sweeps used to move the leaf below its heavier sibling.
  const d = diagram([56, 280, 28, 28, 84, 28, 28, 28], [[1, 2], [0, 1], [0, 3], [4, 5], [4, 6], [4, 7], [0, 4]]);
  const placed = layoutCards(d);
  const top = (n: number) => placed.get(`n${n}`)!.y;
  const left = (n: number) => placed.get(`n${n}`)!.x;
  assert.ok(top(1) < top(3) && top(3) < top(4), `root's children at ${[top(1), top(3), top(4)]}`);
  assert.ok(top(5) < top(6) && top(6) < top(7), `n4's children at ${[top(5), top(6), top(7)]}`);
  assert.ok(top(2) < top(5), "the first child's child above the last one's");
  assert.ok(left(0) < left(1) && left(1) < left(2) && left(1) === left(4), "columns by depth");
});
