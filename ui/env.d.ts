// Style sheets are bundled by esbuild; importing one yields nothing.
declare module "*.css";

// The editor library's text-buffer builder, which its public API does not export: the parts
// the workspace uses to hand it a text the host already indexed.
declare module "monaco-editor/editor/common/model/pieceTreeTextBuffer/pieceTreeBase.js" {
  export class StringBuffer {
    constructor(buffer: string, lineStarts: Uint32Array | number[]);
  }
}
declare module "monaco-editor/editor/common/model/pieceTreeTextBuffer/pieceTreeTextBufferBuilder.js" {
  import type { StringBuffer } from "monaco-editor/editor/common/model/pieceTreeTextBuffer/pieceTreeBase.js";
  interface TextBuffer {
    getLineCount(): number;
    getLineContent(lineNumber: number): string;
    getEOL(): string;
    getLength(): number;
    getBOM(): string;
    mightContainRTL(): boolean;
    mightContainUnusualLineTerminators(): boolean;
    mightContainNonBasicASCII(): boolean;
  }
  export class PieceTreeTextBufferBuilder {
    chunks: StringBuffer[];
    cr: number;
    lf: number;
    crlf: number;
    isBasicASCII: boolean;
    containsRTL: boolean;
    containsUnusualLineTerminators: boolean;
    acceptChunk(chunk: string): void;
    finish(normalizeEOL?: boolean): { create(defaultEOL: number): { textBuffer: TextBuffer } };
  }
}
