import assert from "node:assert/strict";
import { test } from "node:test";

import { BridgeError } from "../../bridge/bridgeError";
import type { DocumentState } from "../../state/document";
import { onCurrentDocument, whenParsed, type QueryDocument } from "./queryDocument";

// The store's document part, changed as the workspace changes it.
function fakeStore() {
  let document: DocumentState = { version: 1, handle: null, parsed: null, parse: { state: "idle" }, filePath: null, loading: false, selection: "$", bigText: null, opening: false, writing: null };
  const listeners = new Set<(state: { document: DocumentState }) => void>();
  return {
    getState: () => ({ document }),
    subscribe(listener: (state: { document: DocumentState }) => void) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    set(part: Partial<DocumentState>) {
      document = { ...document, ...part };
      for (const listener of [...listeners]) listener({ document });
    },
    listeners,
  };
}

test("a run waits for the parse of the text current when it asks, not an older one", async () => {
  const store = fakeStore();
  store.set({ version: 3, handle: 10, parsed: { version: 2, error: null } });
  const waits = new Set<() => void>();
  let answer: QueryDocument | null = null;
  void whenParsed(store, waits).then((doc) => (answer = doc));

  store.set({ version: 4 }); // typed on: the run still takes the text it started with
  store.set({ parsed: { version: 2, error: "late" } });
  await Promise.resolve();
  assert.equal(answer, null);
  store.set({ handle: 11, parsed: { version: 3, error: null } });
  await Promise.resolve();
  assert.deepEqual(answer, { state: "parsed", handle: 11 });
  assert.equal(waits.size, 0);
  assert.equal(store.listeners.size, 0);

  store.set({ parsed: { version: 4, error: "Unexpected token at position 3" } });
  assert.deepEqual(await whenParsed(store, waits), { state: "invalid", error: "Unexpected token at position 3" });
});

test("a call on a handle the workspace released runs again on the handle that replaced it, once", async () => {
  const released = new BridgeError("unknown_handle", "Unknown document handle.");
  const cases: { what: string; current: QueryDocument[]; failures: unknown[]; expected: string }[] = [
    { what: "replaced while in flight", current: [{ state: "parsed", handle: 1 }, { state: "parsed", handle: 2 }, { state: "parsed", handle: 2 }], failures: [released], expected: "ran on 2" },
    { what: "the new text does not parse", current: [{ state: "parsed", handle: 1 }, { state: "invalid", error: "bad" }, { state: "invalid", error: "bad" }], failures: [released], expected: "invalid" },
    { what: "still the same handle", current: [{ state: "parsed", handle: 1 }, { state: "parsed", handle: 1 }], failures: [released], expected: "threw Unknown document handle." },
    { what: "another failure", current: [{ state: "parsed", handle: 1 }], failures: [new BridgeError("syntax", "Unclosed [ at character 2")], expected: "threw Unclosed [ at character 2" },
    // Told apart by the kind, not by the words.
    { what: "the same words, another kind", current: [{ state: "parsed", handle: 1 }], failures: [new BridgeError("invalid_input", "Unknown document handle.")], expected: "threw Unknown document handle." },
  ];
  for (const { what, current, failures, expected } of cases) {
    const docs = [...current];
    const left = [...failures];
    const outcome = await onCurrentDocument(
      async () => docs.shift() ?? assert.fail(`${what}: asked once too often`),
      async (doc) => {
        if (left.length > 0) throw left.shift();
        return doc.state === "parsed" ? `ran on ${doc.handle}` : doc.state;
      },
    ).catch((failure: BridgeError) => `threw ${failure.message}`);
    assert.equal(outcome, expected, what);
  }
});
