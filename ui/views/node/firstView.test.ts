import assert from "node:assert/strict";
import { test } from "node:test";

import { firstViewport, READABLE_ZOOM, type Box } from "./firstView";

const card = (x: number, y: number, width = 280, height = 100): Box => ({ x, y, width, height });
// A root card left of a column of `n` children, the root level with their middle.
function column(n: number) {
  const children = Array.from({ length: n }, (_, i) => card(400, i * 136));
  const root = card(0, ((n - 1) * 136) / 2);
  return { root, children, all: [root, ...children] };
}

test("a diagram that fits readably is fitted whole", () => {
  const { root, children, all } = column(3);
  assert.equal(firstViewport(all, root, children, 1280, 800), null);
});

test("a diagram too big to read when fitted opens on the root and its first children", () => {
  // 49 children are too many even on their own: the root at the left, at a readable zoom.
  const { root, children, all } = column(49);
  const wide = firstViewport(all, root, children, 1280, 800)!;
  assert.equal(wide.zoom, READABLE_ZOOM);
  assert.equal(wide.x, 1280 * 0.09 - root.x * wide.zoom);
  const rootTop = wide.y + root.y * wide.zoom;
  assert.ok(rootTop > 0 && rootTop + root.height * wide.zoom < 800, "the root is in view");

  // A few children with a large grandchild tree to their right: root and children fill the view.
  const few = column(4);
  const deep = Array.from({ length: 60 }, (_, i) => card(800 + 400 * (i % 6), i * 136));
  const view = firstViewport([...few.all, ...deep], few.root, few.children, 1280, 800)!;
  assert.ok(view.zoom >= READABLE_ZOOM && view.zoom <= 1);
  for (const box of [few.root, ...few.children]) {
    const [left, top] = [view.x + box.x * view.zoom, view.y + box.y * view.zoom];
    assert.ok(left >= 0 && top >= 0 && left + box.width * view.zoom <= 1280 && top + box.height * view.zoom <= 800, `card at ${box.y} in view`);
  }
});
