// The workspace's document as the interface knows it: its text lives in the editor (and in
// the host), so only what describes it is kept here. The text, its file and the tree's
// selection in it outlive a viewer page (the host keeps the text); the rest starts afresh with each.

import type { BigTextFacts } from "../bridge/protocol";
import type { Slice } from "./slice";

export type ParseStatus = { state: "idle" } | { state: "parsing" } | { state: "done"; durationMs: number };

// What the last parse said of the text version it parsed: with no error, `handle` is that
// text's value; with one, the parser's message (and `handle` stays the last valid value).
export interface ParsedText {
  version: number;
  error: string | null;
}

export interface DocumentState {
  version: number; // the text's version: every text the editor holds has its own
  handle: number | null; // the last parsed value, owned by the workspace
  parsed: ParsedText | null; // the outcome of the last parse, null before one
  parse: ParseStatus; // drives the parse status line
  filePath: string | null; // where Save writes
  loading: boolean; // a text that replaces the editor's is on its way: the editor takes no edits
  selection: string; // the tree's selected location, "$" for the root; kept across view changes
  bigText: { facts: BigTextFacts; version: number } | null; // a text the host keeps, shown in the big-text view at that version
  opening: boolean; // the host is reading a file for the workspace
  writing: FileWriteKind | null; // a save or export the host is writing, shown with its progress
}

export type FileWriteKind = "save" | "export";

export interface DocumentSlice {
  document: DocumentState;
  setTextVersion(version: number): void;
  setParseStatus(parse: ParseStatus): void;
  setParsed(version: number, outcome: { handle: number } | { error: string }): void;
  setFilePath(filePath: string | null): void;
  setTextLoading(loading: boolean): void;
  select(selection: string): void;
  setBigText(bigText: DocumentState["bigText"]): void;
  setOpening(opening: boolean): void;
  setWriting(writing: FileWriteKind | null): void;
  resetDocument(): void;
}

const FRESH: DocumentState = { version: 0, handle: null, parsed: null, parse: { state: "idle" }, filePath: null, loading: false, selection: "$", bigText: null, opening: false, writing: null };

export const createDocumentSlice: Slice<DocumentSlice> = (set) => {
  const update = (part: Partial<DocumentState>) => set((state) => ({ document: { ...state.document, ...part } }));
  return {
    document: FRESH,
    setTextVersion: (version) => update({ version }),
    setParseStatus: (parse) => update({ parse }),
    // One update, so no reader sees a handle with another text's version.
    setParsed: (version, outcome) =>
      update("handle" in outcome ? { handle: outcome.handle, parsed: { version, error: null } } : { parsed: { version, error: outcome.error } }),
    setFilePath: (filePath) => update({ filePath }),
    setTextLoading: (loading) => update({ loading }),
    select: (selection) => update({ selection }),
    setBigText: (bigText) => update({ bigText }),
    setOpening: (opening) => update({ opening }),
    setWriting: (writing) => update({ writing }),
    resetDocument: () => set((state) => ({ document: { ...FRESH, selection: state.document.selection } })),
  };
};
