// The document the query panel queries: the workspace's own parse of the editor text, read
// from the store. The panel sends no text for it; it names the workspace's handle.

import { isBridgeError } from "../../bridge/bridgeError";
import type { DocumentState } from "../../state/document";

export type QueryDocument = { state: "blank" } | { state: "parsed"; handle: number } | { state: "invalid"; error: string };

type ParseRecord = Pick<DocumentState, "parsed" | "handle">;

// The document of the text at `version`, or of a newer text once that one was parsed; null
// while the workspace's parse of it has not answered.
export function parsedDocument(doc: ParseRecord, version: number): QueryDocument | null {
  const parsed = doc.parsed;
  if (parsed === null || parsed.version < version) return null;
  if (parsed.error !== null) return { state: "invalid", error: parsed.error };
  return doc.handle === null ? null : { state: "parsed", handle: doc.handle };
}

interface DocumentStore {
  getState(): { document: DocumentState };
  subscribe(listener: (state: { document: DocumentState }) => void): () => void;
}

// Waits for the workspace's parse of the text current now. `waits` holds the unfinished
// waits, so their owner can end them when it goes.
export function whenParsed(store: DocumentStore, waits: Set<() => void>): Promise<QueryDocument> {
  const { document } = store.getState();
  const version = document.version;
  const ready = parsedDocument(document, version);
  if (ready !== null) return Promise.resolve(ready);
  return new Promise((resolve) => {
    const stop = store.subscribe((state) => {
      const parsed = parsedDocument(state.document, version);
      if (parsed === null) return;
      stop();
      waits.delete(stop);
      resolve(parsed);
    });
    waits.add(stop);
  });
}

// Runs `use` on the document of the current text. The workspace may release that handle (a
// newer parse of the text replaced it) before the call reaches the host; the call then runs
// again on the document that replaced it.
export async function onCurrentDocument<T>(latest: () => Promise<QueryDocument>, use: (doc: QueryDocument) => Promise<T>): Promise<T> {
  for (;;) {
    const doc = await latest();
    try {
      return await use(doc);
    } catch (failure) {
      if (!isBridgeError(failure, "unknown_handle") || doc.state !== "parsed") throw failure;
      const now = await latest();
      if (now.state === "parsed" && now.handle === doc.handle) throw failure;
    }
  }
}
