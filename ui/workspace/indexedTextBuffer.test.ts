import assert from "node:assert/strict";
import { test } from "node:test";

import { PieceTreeTextBufferBuilder } from "monaco-editor/editor/common/model/pieceTreeTextBuffer/pieceTreeTextBufferBuilder.js";

import type { LineIndex } from "../bridge/protocol";
import { canBuildFromIndex, textBufferSource } from "./indexedTextBuffer";

const LF_DEFAULT = 1;

function index(facts: Omit<LineIndex, "starts" | "count">, starts: number[]): LineIndex {
  return { ...facts, count: starts.length, starts: Uint32Array.from(starts) };
}

// The buffer the editor library builds from the text alone.
function ownBuffer(text: string) {
  const builder = new PieceTreeTextBufferBuilder();
  builder.acceptChunk(text);
  return builder.finish().create(LF_DEFAULT).textBuffer;
}

function describe(buffer: ReturnType<typeof ownBuffer>) {
  const lines = Array.from({ length: buffer.getLineCount() }, (_, i) => buffer.getLineContent(i + 1));
  return {
    lines,
    eol: buffer.getEOL(),
    length: buffer.getLength(),
    rtl: buffer.mightContainRTL(),
    separators: buffer.mightContainUnusualLineTerminators(),
    nonAscii: buffer.mightContainNonBasicASCII(),
  };
}

// The indexes as the host writes them for these texts.
const plain = { cr: 0, lf: 0, crlf: 0, basicAscii: true, rtl: false, separators: false };
const cases: [string, string, LineIndex][] = [
  ["every kind of line end", "a\r\nb\nc\rd", index({ ...plain, units: 8, cr: 1, lf: 1, crlf: 1 }, [0, 3, 5, 7])],
  ["letters outside ASCII and a pair of surrogates", '{"é":"😀"}\n', index({ ...plain, units: 11, lf: 1, basicAscii: false }, [0, 11])],
  ["right-to-left letters and a line separator", "שלום\n\u2028x", index({ ...plain, units: 7, lf: 1, basicAscii: false, rtl: true, separators: true }, [0, 5])],
];

test("a text with its index becomes the buffer the editor would build from the text alone", () => {
  // An editor version whose builder lost the members filled here would take every big text
  // the slow way, silently: this is where an upgrade shows it.
  assert.ok(canBuildFromIndex(), "the editor library's text-buffer builder is not the one the shortcut knows");
  for (const [what, text, lines] of cases) {
    const source = textBufferSource(text, lines);
    assert.notEqual(typeof source, "string", what);
    if (typeof source === "string") continue;
    assert.deepEqual(describe(source.create(LF_DEFAULT).textBuffer), describe(ownBuffer(text)), what);
  }
});

test("an index that does not fit the text, or a text with a byte-order mark, leaves the text to the editor", () => {
  const [, text, lines] = cases[0];
  assert.equal(textBufferSource(text + "x", lines), text + "x");
  assert.equal(textBufferSource(text, { ...lines, count: lines.count + 1 }), text);
  const marked = "\uFEFF" + text.slice(1);
  assert.equal(textBufferSource(marked, lines), marked);
  assert.equal(textBufferSource(text, null), text);
});
