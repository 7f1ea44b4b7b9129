import assert from "node:assert/strict";
import { test } from "node:test";

import { DEFAULT_FONT, EDITOR_FONTS, PREF_KEYS, readEditorPreferences, readFlag, readFont, readFontSize, readTheme } from "./preferences";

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
