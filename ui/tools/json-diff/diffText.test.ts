import assert from "node:assert/strict";
import { test } from "node:test";

import { shownPath, summaryText } from "./diffText";

test("the summary counts with the singular for one", () => {
  const cases: [number, string][] = [
    [0, "No differences"],
    [1, "1 difference found"],
    [3, "3 differences found"],
  ];
  for (const [count, text] of cases) assert.equal(summaryText(count), text);
});

test("the root path reads (root); others as they are", () => {
  assert.equal(shownPath(""), "(root)");
  assert.equal(shownPath("a.b[2]"), "a.b[2]");
});
