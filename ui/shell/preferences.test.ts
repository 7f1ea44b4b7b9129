import assert from "node:assert/strict";
import { test } from "node:test";

import { DEFAULT_FONT, EDITOR_FONTS, PREF_KEYS, readEditorPreferences, readFlag, readFont, readFontSize, readTheme } from "./preferences";
import { createPreferenceStore, type KeyValueStorage } from "./preferencesStore";

test("font size: leading digits, clamped to 10..24, garbage reads as 12", () => {
  const cases: [string | null, number][] = [
    ["15px", 15], ["30", 24], ["abc", 12], [null, 12], ["", 12], ["9", 10], ["-5", 10],
    ["24", 24], ["10", 10], ["  13", 13], ["1e3", 10], ["12.9", 12], ["99999999999999999999", 24],
  ];
  for (const [stored, size] of cases) assert.equal(readFontSize(stored), size, `stored ${JSON.stringify(stored)}`);
});

test("font: only a stored value of the font table is taken", () => {
  for (const font of EDITOR_FONTS) assert.equal(readFont(font.value), font.value);
  for (const stored of [null, "", "Fira Code", "var(--font-ubuntu-mono), monospace", "var(--font-fira-code),monospace"])
    assert.equal(readFont(stored), DEFAULT_FONT, `stored ${JSON.stringify(stored)}`);
  assert.equal(DEFAULT_FONT, "var(--font-fira-code), monospace");
});

test("yes/no keys and the theme take only their exact texts", () => {
  assert.equal(readFlag("true"), true);
  for (const stored of [null, "false", "TRUE", "1", "yes", " true"]) assert.equal(readFlag(stored), false);
  assert.equal(readTheme("dark"), "dark");
  assert.equal(readTheme("light"), "light");
  for (const stored of [null, "Dark", "system", ""]) assert.equal(readTheme(stored), null);
});

test("the editor preferences read every key, each falling back alone", () => {
  const stored = new Map<string, string>([
    [PREF_KEYS.font, EDITOR_FONTS[3].value],
    [PREF_KEYS.fontSize, "garbage"],
    [PREF_KEYS.compactToolbar, "true"],
    [PREF_KEYS.dualMode, "maybe"],
  ]);
  assert.deepEqual(readEditorPreferences((key) => stored.get(key) ?? null), {
    fontFamily: EDITOR_FONTS[3].value,
    fontSize: 12,
    compactToolbar: true,
    dualMode: false,
  });
});

// A storage over a map whose writes are refused while `refusing` says so; the refusal is
// silent, as the program's storage swallows it.
function mapStorage(refusing: () => boolean, initial: [string, string][] = []) {
  const stored = new Map(initial);
  const storage: KeyValueStorage = {
    read: (key) => stored.get(key) ?? null,
    write: (key, value) => void (refusing() || stored.set(key, value)),
  };
  return { stored, storage };
}

test("a refused write holds for this page only; an accepted one reaches every later reader", () => {
  for (const refuse of [false, true]) {
    const { storage } = mapStorage(() => refuse, [[PREF_KEYS.fontSize, "15px"], [PREF_KEYS.dualMode, "yes"]]);
    const page = createPreferenceStore(storage);
    assert.deepEqual(readEditorPreferences(page.read), { fontFamily: DEFAULT_FONT, fontSize: 15, compactToolbar: false, dualMode: false });

    page.write(PREF_KEYS.fontSize, "20");
    page.write(PREF_KEYS.dualMode, "true");
    assert.equal(readEditorPreferences(page.read).fontSize, 20, `refuse=${refuse}`);
    assert.equal(readEditorPreferences(page.read).dualMode, true, `refuse=${refuse}`);

    const nextPage = createPreferenceStore(storage);
    assert.equal(readEditorPreferences(nextPage.read).fontSize, refuse ? 15 : 20, `refuse=${refuse}`);
    assert.equal(readEditorPreferences(nextPage.read).dualMode, !refuse, `refuse=${refuse}`);
  }
});

test("a later accepted write drops the page's own copy, so changes made elsewhere show again", () => {
  let refuse = true;
  const { stored, storage } = mapStorage(() => refuse);
  const page = createPreferenceStore(storage);
  page.write(PREF_KEYS.compactToolbar, "true");
  assert.equal(readEditorPreferences(page.read).compactToolbar, true);
  refuse = false;
  page.write(PREF_KEYS.compactToolbar, "false");
  stored.set(PREF_KEYS.compactToolbar, "true"); // another window's change
  assert.equal(readEditorPreferences(page.read).compactToolbar, true);
});
