import assert from "node:assert/strict";
import { test } from "node:test";

import answer from "../test/programRules.json";
import { importRefusal, type ProgramRules } from "./rules";

const rules: ProgramRules = answer;

test("a file over the import ceiling is refused with its size in MB; one at the ceiling is read", () => {
  const cases: [number, string | null][] = [
    [209715200, null],
    [0, null],
    [209715201, "File is too large. The limit is 200 MB; this file is 200.00 MB."],
    [314572800 + 5243, "File is too large. The limit is 200 MB; this file is 300.01 MB."],
  ];
  for (const [bytes, refusal] of cases) assert.equal(importRefusal(rules, bytes), refusal, String(bytes));
});
