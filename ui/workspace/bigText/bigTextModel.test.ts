import assert from "node:assert/strict";
import { test } from "node:test";

import { jsonTokens, lineAsked, MAX_SCROLL_PIXELS, scrollTopFor, sizeText, topLineAt, topLineShowing } from "./bigTextModel";

test("the scroll position maps to lines at both ends and back, past the capped height too", () => {
  for (const lineCount of [10, 1000, 30_000_000]) {
    const scale = { lineCount, visible: 40, lineHeight: 18 };
    const view = 720;
    const last = Math.max(0, lineCount - 40);
    assert.equal(topLineAt(0, view, scale), 0);
    assert.equal(topLineAt(MAX_SCROLL_PIXELS, view, scale), last, `end of ${lineCount}`);
    for (const line of [0, Math.floor(last / 2), last]) {
      assert.equal(topLineAt(scrollTopFor(line, view, scale), view, scale), line);
    }
  }
});

test("going to a line moves the view only as far as needed", () => {
  const scale = { lineCount: 1000, visible: 10, lineHeight: 18 };
  assert.equal(topLineShowing(105, 100, scale), 100);
  assert.equal(topLineShowing(120, 100, scale), 111);
  assert.equal(topLineShowing(50, 100, scale), 50);
  assert.equal(topLineShowing(999, 0, scale), 990);
});

test("a line's JSON colours come from its own text, a cut string included", () => {
  const kinds = (text: string) => jsonTokens(text).map((t) => `${t.kind}:${t.text}`);
  assert.deepEqual(kinds(`  {"a": [1, -2.5e3, true, null], "b": "x\\"y"},`), [
    "plain:  ", "punctuation:{", 'key:"a"', "punctuation::", "plain: ", "punctuation:[", "number:1", "punctuation:,",
    "plain: ", "number:-2.5e3", "punctuation:,", "plain: ", "literal:true", "punctuation:,", "plain: ", "literal:null",
    "punctuation:]", "punctuation:,", "plain: ", 'key:"b"', "punctuation::", "plain: ", 'string:"x\\"y"', "punctuation:}",
    "punctuation:,",
  ]);
  assert.deepEqual(kinds(`"cut str`), ['string:"cut str']);
  assert.equal(sizeText(1_000_000_000), "1.0 GB");
});

test("a Go to line entry names a line of the text or says what it takes", () => {
  const cases: [string, { line: number } | { problem: string }][] = [
    ["1", { line: 0 }],
    [" 42 ", { line: 41 }],
    ["1000", { line: 999 }],
    ["1001", { problem: "Enter a line number from 1 to 1000." }],
    ["0", { problem: "Enter a line number from 1 to 1000." }],
    ["", { problem: "Enter a line number from 1 to 1000." }],
    ["-3", { problem: "Enter a line number from 1 to 1000." }],
    ["2.5", { problem: "Enter a line number from 1 to 1000." }],
    ["1e3", { problem: "Enter a line number from 1 to 1000." }],
    ["ten", { problem: "Enter a line number from 1 to 1000." }],
  ];
  for (const [entry, want] of cases) assert.deepEqual(lineAsked(entry, 1000), want, JSON.stringify(entry));
});
