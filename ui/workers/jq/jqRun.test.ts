import assert from "node:assert/strict";
import { before, test } from "node:test";

import createJqModule from "jq-wasm/dist/build/jq.js";

import { NO_OUTPUT_MESSAGE, runJq, setJqInput, type JqModule } from "./jqRun";

let jq: JqModule;
before(async () => {
  jq = (await createJqModule()) as JqModule;
});

// [document, filter, shown text or failure]
const cases: [string, string, { text: string } | { error: string }][] = [
  ['{"name":"Ada"}', ".name", { text: "Ada" }],
  ["[[1,2],[3]]", ".[]", { text: "[\n  1,\n  2,\n  3\n]" }],
  ['[{"name":"a"},{"name":"b"}]', ".[] | .name", { text: '[\n  "a",\n  "b"\n]' }],
  ["[1,[2]]", ".[]", { text: "[\n  1,\n  2\n]" }],
  ['{"a":[1]}', ".", { text: '{\n  "a": [\n    1\n  ]\n}' }],
  ["{}", "null", { text: "null" }],
  ["{}", '""', { text: "" }],
  ["{}", '"a\\nb"', { text: "a\nb" }],
  ["[1,2]", "-1", { text: "-1" }],
  ["[1]", "debug", { text: "[\n  1\n]" }],
  ["{}", "empty", { error: NO_OUTPUT_MESSAGE }],
  ["{}", ".a |||", { error: "jq: error: syntax error, unexpected '|' (Unix shell quoting issues?) at <top-level>, line 1:" }],
  ['{"a":1}', ".a.b", { error: 'jq: error (at inputString:0): Cannot index number with string "b"' }],
  ['{"a":1}', "1, error(.)", { error: 'jq: error (at inputString:0) (not a string): {"a":1}' }],
  ["{}", '"" | halt_error(3)', { error: "Non-zero exit code: 3" }],
];

test("outputs and failures read as the panel shows them", () => {
  for (const [document, filter, expected] of cases) {
    setJqInput(jq, document);
    const outcome = runJq(jq, filter);
    process.exitCode = 0; // under Node the module sets jq's exit status as the process's
    assert.deepEqual(outcome, "text" in expected ? { ok: true, ...expected } : { ok: false, ...expected }, filter);
  }
});
