import assert from "node:assert/strict";
import { test } from "node:test";

import { LINK_DISTANCE, seedPositions } from "./seedLayout";

// A root with `records` children of `fields` leaves each, in visiting order.
function records(count: number, fields: number): { nodeCount: number; pairs: Uint32Array } {
  const pairs: number[] = [];
  let next = 1;
  for (let r = 0; r < count; ++r) {
    const record = next++;
    pairs.push(0, record);
    for (let f = 0; f < fields; ++f) pairs.push(record, next++);
  }
  return { nodeCount: next, pairs: Uint32Array.from(pairs) };
}

const distance = (p: Float64Array, a: number, b: number) => Math.hypot(p[2 * a] - p[2 * b], p[2 * a + 1] - p[2 * b + 1]);

test("the seed keeps leaves near their parent, spreads the subtrees apart and grows with the graph", () => {
  const { nodeCount, pairs } = records(200, 11);
  const p = seedPositions(nodeCount, pairs);
  assert.deepEqual([p[0], p[1]], [0, 0], "the root at the centre");
  for (let i = 0; i < pairs.length; i += 2) {
    if (pairs[i] === 0) continue;
    const d = distance(p, pairs[i], pairs[i + 1]);
    assert.ok(d > LINK_DISTANCE / 3 && d < 3 * LINK_DISTANCE, `leaf ${pairs[i + 1]} at ${d} from its record`);
  }
  // Records stand further apart from each other than a leaf from its record.
  const recordsAt = Array.from({ length: 200 }, (_, r) => 1 + 12 * r);
  const nearest = recordsAt.map((a) => Math.min(...recordsAt.filter((b) => b !== a).map((b) => distance(p, a, b))));
  assert.ok(Math.min(...nearest) > LINK_DISTANCE, `records as close as ${Math.min(...nearest)}`);
  // The spread grows as the square root of the node count, as the forces' balance does.
  const spread = (q: Float64Array) => Math.max(...Array.from({ length: q.length / 2 }, (_, i) => Math.hypot(q[2 * i], q[2 * i + 1])));
  const bigger = records(800, 11);
  const ratio = spread(seedPositions(bigger.nodeCount, bigger.pairs)) / spread(p);
  assert.ok(ratio > 1.7 && ratio < 2.3, `spread grew ${ratio}×`);
});
