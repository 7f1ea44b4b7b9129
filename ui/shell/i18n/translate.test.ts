import assert from "node:assert/strict";
import { test } from "node:test";

import { en } from "./en";
import { LOCALES, type StringTable } from "./locales";
import { TABLES, translate } from "./translate";

function keysOf(table: StringTable, prefix = ""): string[] {
  return Object.entries(table).flatMap(([name, node]) =>
    typeof node === "string" ? [prefix + name] : keysOf(node, `${prefix}${name}.`),
  );
}

// The update texts and the version label stay English in every locale.
const ENGLISH_ONLY = [
  "settings.updates", "settings.version", "settings.checkUpdates", "settings.checkingUpdates",
  "settings.checkingUpdatesHint", "settings.upToDate", "settings.updateAvailable", "settings.updateAvailableBody",
  "settings.downloadUpdate", "settings.updateLater", "settings.updateOk", "settings.updateErrorTitle",
  "settings.updateError", "settings.noLinuxDownload", "settings.updateDownloadHint", "settings.openingInstaller",
];

test("every locale translates every key but the English-only ones, and nothing else", () => {
  const english = keysOf(en).sort();
  const translated = english.filter((key) => !ENGLISH_ONLY.includes(key)).sort();
  assert.ok(ENGLISH_ONLY.every((key) => english.includes(key)));
  for (const { id } of LOCALES.filter((locale) => locale.id !== "en")) {
    assert.deepEqual(keysOf(TABLES[id]).sort(), translated, `table ${id}`);
  }
});

test("lookup falls back to English, then to the key", () => {
  assert.equal(translate("de", "tabs.tree"), "Baum");
  assert.equal(translate("de", "settings.updateAvailable"), "Update available");
  assert.equal(translate("ja", "tabs.jq"), "JQ フィルター");
  assert.equal(translate("ru", "home"), "Главная Vellumtide");
  assert.equal(translate("fr", "tabs.viewOptions"), "Options d’affichage");
  for (const key of ["tabs.nothing", "tabs", "tabs.tree.deeper", "", "toString", "tabs.constructor"])
    assert.equal(translate("ko", key), key, `key ${JSON.stringify(key)}`);
});

test("every translated table keeps the product name", () => {
  for (const { id } of LOCALES) assert.match(translate(id, "home"), /Vellumtide/);
});
