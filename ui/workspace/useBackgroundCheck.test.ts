import assert from "node:assert/strict";
import { test } from "node:test";

import { utf8SizeExceeds } from "./useBackgroundCheck";

test("utf8SizeExceeds counts UTF-8 bytes, not UTF-16 units", () => {
  const cases: [string, number, boolean][] = [
    ["abcd", 4, false],
    ["abcde", 4, true], // more units than the limit
    ["é", 2, false], // two bytes
    ["éé", 3, true], // four bytes in two units
    ["€", 3, false], // three bytes in one unit
    ["😀", 4, false], // four bytes in two units
    ["😀a", 4, true],
    ["\ud800", 3, false], // a lone surrogate is written as three bytes
    ["", 0, false],
  ];
  for (const [text, limit, exceeds] of cases) assert.equal(utf8SizeExceeds(text, limit), exceeds, `${JSON.stringify(text)} / ${limit}`);
});
