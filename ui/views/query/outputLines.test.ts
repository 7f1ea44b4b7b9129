import assert from "node:assert/strict";
import { test } from "node:test";

import { gutterWidth } from "./outputLines";

test("the gutter grows with the line count's digits, never below 40 px", () => {
  for (const [lines, width] of [[1, 40], [5, 40], [99, 40], [120, 43], [9999, 52], [1_000_000, 79]]) {
    assert.equal(gutterWidth(lines), width, `${lines} lines`);
  }
});
