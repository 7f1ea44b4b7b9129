// A big text the host indexed becomes the editor's text buffer without the editor scanning it
// again: for 200 MB the scan takes seconds, the host's index a fraction of that. This reaches
// into the editor library's own text-buffer builder, which its public API does not offer, so
// it is used only while the builder still has the members it fills; otherwise the editor
// takes the text through its public API and scans it itself. indexedTextBuffer.test.ts pins
// the result to the buffer the library builds by itself, and fails when the members go.
import { StringBuffer } from "monaco-editor/editor/common/model/pieceTreeTextBuffer/pieceTreeBase.js";
import { PieceTreeTextBufferBuilder } from "monaco-editor/editor/common/model/pieceTreeTextBuffer/pieceTreeTextBufferBuilder.js";

import type { LineIndex } from "../bridge/protocol";

// What the editor's model is made from: the text itself, or a buffer built from its index.
export type TextBufferSource = string | ReturnType<PieceTreeTextBufferBuilder["finish"]>;

const BYTE_ORDER_MARK = 0xfeff;

// The builder's members the shortcut fills, as the pinned editor version has them.
const FILLED_COUNTS = ["cr", "lf", "crlf"];
const FILLED_FLAGS = ["isBasicASCII", "containsRTL", "containsUnusualLineTerminators"];

// Whether this editor library's builder still takes a text with its line starts.
export function canBuildFromIndex(): boolean {
  const builder = new PieceTreeTextBufferBuilder() as unknown as Record<string, unknown>;
  if (!Array.isArray(builder.chunks) || typeof builder.finish !== "function") return false;
  if (!FILLED_COUNTS.every((count) => typeof builder[count] === "number")) return false;
  if (!FILLED_FLAGS.every((flag) => typeof builder[flag] === "boolean")) return false;
  const starts = Uint32Array.of(0, 2);
  const piece = new StringBuffer("a\nb", starts) as unknown as Record<string, unknown>;
  return piece.buffer === "a\nb" && piece.lineStarts === starts;
}
let buildsFromIndex: boolean | null = null;

// The buffer for `text` from its index. The text alone when there is no index, when the index
// does not fit the text as decoded, when the text begins with a byte-order mark (the builder
// keeps that apart from the text), or when the library's builder is no longer the one known.
export function textBufferSource(text: string, lines: LineIndex | null): TextBufferSource {
  if (lines === null || lines.units !== text.length || lines.starts.length !== lines.count) return text;
  if (text.charCodeAt(0) === BYTE_ORDER_MARK) return text;
  buildsFromIndex ??= canBuildFromIndex();
  if (!buildsFromIndex) return text;
  const builder = new PieceTreeTextBufferBuilder();
  builder.chunks.push(new StringBuffer(text, lines.starts));
  builder.cr = lines.cr;
  builder.lf = lines.lf;
  builder.crlf = lines.crlf;
  builder.isBasicASCII = lines.basicAscii;
  builder.containsRTL = lines.rtl;
  builder.containsUnusualLineTerminators = lines.separators;
  return builder.finish();
}
