import assert from "node:assert/strict";
import { test } from "node:test";

import { isTabSelected, isViewTypeSelected } from "./ViewTabs";

test("a view type shows as selected on the viewer tab, or beside the text in dual mode", () => {
  const cases: [Parameters<typeof isViewTypeSelected>, boolean][] = [
    [["tree", "tree", "viewer", false], true],
    [["tree", "graph", "viewer", false], false],
    [["tree", "tree", "text", false], false],
    [["tree", "tree", "text", true], true],
    [["table", "table", "stats", true], true],
  ];
  for (const [args, selected] of cases) assert.equal(isViewTypeSelected(...args), selected, args.join(" "));
});

test("Text follows dual mode; Stats and JQ Filter select only alone", () => {
  const cases: [Parameters<typeof isTabSelected>, boolean][] = [
    [["text", "text", false], true],
    [["text", "viewer", true], true],
    [["text", "viewer", false], false],
    [["stats", "stats", false], true],
    [["stats", "stats", true], false],
    [["jq", "jq", true], false],
    [["jq", "viewer", false], false],
  ];
  for (const [args, selected] of cases) assert.equal(isTabSelected(...args), selected, args.join(" "));
});
