import assert from "node:assert/strict";
import { test } from "node:test";

// A page whose storage holds old values and refuses every write, and which hears its own
// change signals, as the store's listeners do.
const stored = new Map<string, string>([["vellumtide-locale", "de"], ["json-viewer-font-size", "14"]]);
const listeners = new Map<string, (() => void)[]>();
Object.assign(globalThis, {
  window: {
    localStorage: {
      getItem: (key: string) => stored.get(key) ?? null,
      setItem: () => {
        throw new Error("quota");
      },
    },
    location: { pathname: "/" },
    addEventListener: (name: string, listener: () => void) => listeners.set(name, [...(listeners.get(name) ?? []), listener]),
    dispatchEvent: (event: { type: string }) => {
      for (const listener of listeners.get(event.type) ?? []) listener();
      return true;
    },
  },
  Event: class {
    constructor(readonly type: string) {}
  },
});

test("a choice whose write the storage refused holds for the run, also after the change signals", async () => {
  const { useAppStore } = await import("./store");
  const store = () => useAppStore.getState();
  window.addEventListener("vellumtide-editor-prefs", () => store().rereadPreferences());
  window.addEventListener("vellumtide-locale-change", () => store().rereadLocale());
  assert.equal(store().locale, "de");
  assert.equal(store().preferences.fontSize, 14);

  const changes: [string, () => void, () => unknown, unknown][] = [
    ["locale", () => store().setLocale("ja"), () => store().locale, "ja"],
    ["font size", () => store().setFontSize(30), () => store().preferences.fontSize, 24],
    ["dual mode", () => store().setDualMode(true), () => store().preferences.dualMode, true],
  ];
  for (const [what, change, read, expected] of changes) {
    change();
    assert.equal(read(), expected, what);
    store().rereadPreferences();
    store().rereadLocale();
    assert.equal(read(), expected, `${what} after re-reading the storage`);
  }
});
