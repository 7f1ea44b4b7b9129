// A big text the host indexed becomes the editor's text buffer without the editor scanning it
// again: for 200 MB the scan takes seconds, the host's index a fraction of that. This reaches
// into the editor library's own text-buffer builder, which its public API does not offer;
// indexedTextBuffer.test.ts pins the result to the buffer the library builds by itself.
import { StringBuffer } from "monaco-editor/editor/common/model/pieceTreeTextBuffer/pieceTreeBase.js";
import { PieceTreeTextBufferBuilder } from "monaco-editor/editor/common/model/pieceTreeTextBuffer/pieceTreeTextBufferBuilder.js";

import type { LineIndex } from "../bridge/protocol";

// What the editor's model is made from: the text itself, or a buffer built from its index.
export type TextBufferSource = string | ReturnType<PieceTreeTextBufferBuilder["finish"]>;

const BYTE_ORDER_MARK = 0xfeff;

// The buffer for `text` from its index. The text alone when there is no index, when the index
// does not fit the text as decoded, or when the text begins with a byte-order mark (the
// builder keeps that apart from the text).
export function textBufferSource(text: string, lines: LineIndex | null): TextBufferSource {
  if (lines === null || lines.units !== text.length || lines.starts.length !== lines.count) return text;
  if (text.charCodeAt(0) === BYTE_ORDER_MARK) return text;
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
