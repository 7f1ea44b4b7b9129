import assert from "node:assert/strict";
import { test } from "node:test";

import { createElement } from "react";
import { renderToStaticMarkup } from "react-dom/server";

import { HostMessage } from "../../bridge/protocol";
import { ShortcutDialog } from "../../workspace/ShortcutDialog";
import { TOUR_STEPS } from "../tour/tourSteps";
import { chordMatches, type KeyPress } from "./chords";
import { commandOfHostMessage, COMMANDS, type Command } from "./commandTable";

const dialog = renderToStaticMarkup(createElement(ShortcutDialog, { onClose: () => {} }));
const listItems = [...dialog.matchAll(/<li>(.*?)<\/li>/g)].map((match) => match[1]);
const caps = (item: string) => [...item.matchAll(/<kbd>(.*?)<\/kbd>/g)].map((match) => match[1]);

test("every listed command with keys is a row of the shortcut dialog, with its keys", () => {
  for (const command of COMMANDS) {
    if (command.keys === undefined || command.section === undefined) continue;
    const row = listItems.find((item) => item.startsWith(`<span>${command.label}`));
    assert.ok(row !== undefined, `${command.id} is not in the dialog`);
    assert.deepEqual(caps(row), [...command.keys], command.id);
  }
  // The update dialog's key is the only one the list leaves out.
  const unlisted = COMMANDS.filter((command) => command.keys !== undefined && command.section === undefined).map((command) => command.id);
  assert.deepEqual(unlisted, ["help_check_updates"]);
});

test("no two commands that can apply at once share a key chord", () => {
  const overlap = (a: Command, b: Command) => a.when === "window" || b.when === "window" || a.when === b.when;
  const keyed = COMMANDS.filter((command) => command.keys !== undefined);
  for (const [i, a] of keyed.entries()) {
    for (const b of keyed.slice(i + 1)) {
      if (overlap(a, b)) assert.notEqual(a.keys?.join("+"), b.keys?.join("+"), `${a.id} and ${b.id}`);
    }
  }
  assert.equal(new Set(COMMANDS.map((command) => command.id)).size, COMMANDS.length, "command ids repeat");
});

test("a key press finds the one command of its chord", () => {
  const press = (key: string, extra: Partial<KeyPress> = {}): KeyPress => ({
    key, code: "", ctrlKey: true, metaKey: false, shiftKey: false, altKey: false, ...extra,
  });
  const cases: [string, KeyPress, string | null][] = [
    ["Ctrl+S", press("s"), "file_save"],
    ["Ctrl+Shift+S (upper-case key)", press("S", { shiftKey: true }), "file_save_as"],
    ["Cmd+O", press("o", { ctrlKey: false, metaKey: true }), "file_open"],
    ["Ctrl+Shift+= is plus", press("=", { shiftKey: true }), "font_larger"],
    ["numeric-pad minus", press("Subtract", { code: "NumpadSubtract", shiftKey: true }), "font_smaller"],
    ["Ctrl+Shift+U", press("U", { shiftKey: true }), "help_check_updates"],
    ["Ctrl+Alt+S", press("s", { altKey: true }), null],
    ["Ctrl++ is the page zoom", press("+"), null],
    ["S alone", press("s", { ctrlKey: false }), null],
    ["Ctrl+Shift+F", press("F", { shiftKey: true }), null],
  ];
  for (const [what, keyPress, expected] of cases) {
    const found = COMMANDS.filter((command) => command.keys !== undefined && chordMatches(command.keys, keyPress));
    assert.deepEqual(found.map((command) => command.id), expected === null ? [] : [expected], what);
  }
});

test("each menu message runs the command whose item sends it, and only a known payload does", () => {
  for (const command of COMMANDS) {
    if (command.hostMessage === undefined) continue;
    assert.equal(commandOfHostMessage(command.hostMessage.name, command.hostMessage.payload), command, command.id);
  }
  assert.equal(commandOfHostMessage(HostMessage.navigate, "json-diff"), undefined);
  assert.equal(commandOfHostMessage(HostMessage.viewTab, null), undefined);
});

test("the tour names the table's keys in its texts", () => {
  const texts = TOUR_STEPS.map((step) => step.description).join("\n");
  for (const written of [
    "Shortcut: Ctrl+V when the editor is not focused.",
    "Shortcut: Ctrl+Shift+B.",
    "Shortcut: Ctrl+L (this overrides",
    "Shortcuts: Ctrl+Shift+\u2212 and Ctrl+Shift++.",
    "Shortcut: Ctrl+F.",
  ]) {
    assert.ok(texts.includes(written), written);
  }
});
