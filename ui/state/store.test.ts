import assert from "node:assert/strict";
import { test } from "node:test";

// A page whose storage holds old values and refuses every write.
const stored = new Map<string, string>([["vellumtide-locale", "de"], ["json-viewer-font-size", "14"]]);
Object.assign(globalThis, {
  window: {
    localStorage: {
      getItem: (key: string) => stored.get(key) ?? null,
      setItem: () => {
        throw new Error("quota");
      },
    },
    location: { pathname: "/" },
  },
});

test("a choice whose write the storage refused holds for the run, also when the storage is read again", async () => {
  const { useAppStore } = await import("./store");
  const store = () => useAppStore.getState();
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
