import assert from "node:assert/strict";
import { test } from "node:test";

import { freeLabels } from "./labelPlacement";

test("a label is drawn only where no earlier label lies", () => {
  const box = (x: number, y: number, width = 20) => ({ x, y, width, height: 10 });
  const cases: [string, ReturnType<typeof box>[], boolean[]][] = [
    ["apart", [box(0, 0), box(30, 0), box(0, 20)], [true, true, true]],
    ["the same place: the first wins", [box(0, 0), box(0, 0)], [true, false]],
    ["overlapping edges", [box(0, 0), box(19, 9)], [true, false]],
    ["touching edges", [box(0, 0), box(20, 10)], [true, true]],
    ["a long label across several buckets", [box(0, 0), box(200, 0, 400), box(390, 0)], [true, false, true]],
    ["a row of array labels drawn every other", Array.from({ length: 5 }, (_, i) => box(i * 12, 0)), [true, false, true, false, true]],
  ];
  for (const [why, boxes, expected] of cases) assert.deepEqual(freeLabels(boxes), expected, why);
});
