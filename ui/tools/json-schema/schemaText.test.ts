import assert from "node:assert/strict";
import { test } from "node:test";

import type { ProgramRules } from "../../bridge/rules";
import answer from "../../test/programRules.json";
import { rowsFromField, seedFromField, validationSummary } from "./schemaText";

const rules: ProgramRules = answer;

test("the status counts errors with the singular for one", () => {
  const cases: [number, string][] = [
    [0, "Valid JSON"],
    [1, "1 error found"],
    [4, "4 errors found"],
  ];
  for (const [count, text] of cases) assert.equal(validationSummary(count), text);
});

test("the rows field is floored and held within the engine's 1..100; anything else gives 1", () => {
  const cases: [string, number][] = [
    ["10", 10],
    ["7.9", 7],
    ["0", 1],
    ["-5", 1],
    ["250", 100],
    ["", 1],
    ["abc", 1],
    ["1e3", 100],
  ];
  for (const [field, rows] of cases) assert.equal(rowsFromField(field, rules.mockRows), rows, JSON.stringify(field));
});

test("the seed field is its number, 0 when empty", () => {
  const cases: [string, number][] = [
    ["42", 42],
    ["", 0],
    ["-3", -3],
    ["2.5", 2.5],
  ];
  for (const [field, seed] of cases) assert.equal(seedFromField(field), seed, JSON.stringify(field));
});
