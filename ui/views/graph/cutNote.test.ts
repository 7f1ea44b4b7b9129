import assert from "node:assert/strict";
import { test } from "node:test";

import type { GraphModel, GraphNode } from "../../bridge/viewModels";
import { cutNote } from "./cutNote";

const root: GraphNode = { id: "node_0", name: "root", type: "root", path: "$", depth: 0, childCount: 58614 };

function cut(uncutNodes: number, wholeDepth: number): Extract<GraphModel, { truncated: true }> {
  const nodes = [root, ...Array.from({ length: 3 }, (_, i): GraphNode => ({ ...root, id: `node_${i + 1}`, type: "object", depth: 1, childCount: 0 }))];
  return { nodes, links: [], stats: { totalNodes: 4, totalLinks: 3, typeCounts: {}, maxDepth: 1 }, truncated: true, uncutNodes, wholeDepth };
}

test("a cut graph's note gives the counts and what shows the graph whole", () => {
  assert.equal(cutNote(cut(58615, 0), 1), "Showing the first 4 of 58,615 nodes: the root alone has 58,614 children, more than the graph can draw. Use Tree or Table to see them all.");
  assert.equal(cutNote(cut(120000, 3), 5), "Showing the first 4 of 120,000 nodes at depth 5. Set the depth to 3 to see the whole graph.");
});
