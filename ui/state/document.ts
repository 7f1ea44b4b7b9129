// The workspace's document as the interface knows it: its text lives in the editor (and in
// the host), so only what describes it is kept here. Everything starts afresh with each
// viewer page.

import type { Slice } from "./slice";

export type ParseStatus = { state: "idle" } | { state: "parsing" } | { state: "done"; durationMs: number };

export interface DocumentState {
  version: number; // the text's version: every text the editor holds has its own
  handle: number | null; // the last parsed value, owned by the workspace
  parse: ParseStatus; // drives the parse status line
  filePath: string | null; // where Save writes
  selection: string; // the selected location, "$" for the root; kept across view changes
}

export interface DocumentSlice {
  document: DocumentState;
  setTextVersion(version: number): void;
  setParseStatus(parse: ParseStatus): void;
  setHandle(handle: number | null): void;
  setFilePath(filePath: string | null): void;
  select(selection: string): void;
  resetDocument(): void;
}

const FRESH: DocumentState = { version: 0, handle: null, parse: { state: "idle" }, filePath: null, selection: "$" };

export const createDocumentSlice: Slice<DocumentSlice> = (set) => {
  const update = (part: Partial<DocumentState>) => set((state) => ({ document: { ...state.document, ...part } }));
  return {
    document: FRESH,
    setTextVersion: (version) => update({ version }),
    setParseStatus: (parse) => update({ parse }),
    setHandle: (handle) => update({ handle }),
    setFilePath: (filePath) => update({ filePath }),
    select: (selection) => update({ selection }),
    resetDocument: () => set({ document: FRESH }),
  };
};
