// An edit session as a user makes it, the text held by the host as the editor changes it:
// after every step the saved file must be exactly the editor's text, whatever made the
// change (typing, Undo and Redo, toolbar actions, Edit menu items, the clipboard).
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { Key } from "selenium-webdriver";

import { editorText, pressInEditor, typeAtCaret, typeInEditor, waitForEditorText } from "../lib/editor.mjs";
import { launch } from "../lib/program.mjs";

let folder;
before(() => {
  folder = mkdtempSync(path.join(tmpdir(), "vellumtide-session-"));
});
after(() => rmSync(folder, { recursive: true, force: true }));

const SENTINEL = "(not saved yet)";

// The file is overwritten with a sentinel behind the program's back, then Ctrl+S: the program
// asks about the changed file, and Overwrite writes the editor's text.
async function saveOverSentinel(app, file, step) {
  writeFileSync(file, SENTINEL);
  await pressInEditor(app, Key.CONTROL, "s");
  await app.driver.wait(async () => app.findWindow("^File changed on disk$") !== "", 30000, `${step}: no question about the changed file`);
  app.pressKeys("alt+o");
  await app.driver.wait(() => readFileSync(file, "utf8") !== SENTINEL, 30000, `${step}: nothing saved`);
  return readFileSync(file, "utf8");
}

// Ctrl+S writes the open file; it must then hold exactly what the editor shows.
async function saveAndCompare(app, file, step) {
  assert.equal(await saveOverSentinel(app, file, step), await editorText(app), `${step}: the saved file differs from the editor`);
}

// Each step changes the text and names what the editor then shows (null: some other text).
const STEPS = [
  { step: "typing at the end", act: async (app) => { await pressInEditor(app, Key.CONTROL, Key.END); await typeAtCaret(app, Key.BACK_SPACE); }, shows: '{"name": "caf\u00e9", "n": [1, 2]' },
  { step: "typing a member", act: async (app) => typeAtCaret(app, ', "x": true'), shows: '{"name": "caf\u00e9", "n": [1, 2], "x": true' },
  { step: "undo", act: (app) => pressInEditor(app, Key.CONTROL, "z"), shows: null }, // the editor's own undo steps
  { step: "redo", act: (app) => pressInEditor(app, Key.CONTROL, Key.SHIFT, "z"), shows: '{"name": "caf\u00e9", "n": [1, 2], "x": true' },
  { step: "Fix JSON", act: async (app) => (await app.find("#tour-btn-fix")).click(), shows: '{\n  "name": "caf\u00e9",\n  "n": [\n    1,\n    2\n  ],\n  "x": true\n}' },
  { step: "Minify", act: async (app) => (await app.find("#tour-btn-minify")).click(), shows: '{"name":"caf\u00e9","n":[1,2],"x":true}' },
  { step: "undo of Minify", act: (app) => pressInEditor(app, Key.CONTROL, "z"), shows: '{\n  "name": "caf\u00e9",\n  "n": [\n    1,\n    2\n  ],\n  "x": true\n}' },
  { step: "Stringify", act: async (app) => (await app.find("#tour-btn-stringify")).click(), shows: '"{\\"name\\":\\"caf\u00e9\\",\\"n\\":[1,2],\\"x\\":true}"' },
  { step: "Parse", act: async (app) => (await app.find("#tour-btn-parse")).click(), shows: '{"name":"caf\u00e9","n":[1,2],"x":true}' },
  { step: "Edit → Select All, Cut", act: (app) => { app.chooseMenuItem("Edit", "Select All"); app.chooseMenuItem("Edit", "Cut"); }, shows: "" },
  { step: "Edit → Paste", act: (app) => app.chooseMenuItem("Edit", "Paste"), shows: '{"name":"caf\u00e9","n":[1,2],"x":true}' },
  // The key lands at the start, once: the pasted text is not pasted again.
  { step: "Ctrl+Home and typing after Edit → Paste", act: async (app) => { await pressInEditor(app, Key.CONTROL, Key.HOME); await typeAtCaret(app, " "); }, shows: ' {"name":"caf\u00e9","n":[1,2],"x":true}' },
  { step: "Beautify", act: async (app) => (await app.find("#tour-btn-beautify")).click(), shows: '{\n  "name": "caf\u00e9",\n  "n": [\n    1,\n    2\n  ],\n  "x": true\n}' },
  { step: "typing at the start", act: async (app) => { await pressInEditor(app, Key.CONTROL, Key.HOME); await typeAtCaret(app, "[0, "); }, shows: '[0, {\n  "name": "caf\u00e9",\n  "n": [\n    1,\n    2\n  ],\n  "x": true\n}' },
  { step: "Fix JSON by its key", act: (app) => pressInEditor(app, Key.CONTROL, Key.SHIFT, "x"), shows: null },
  { step: "Clear", act: async (app) => (await app.find("#tour-btn-clear")).click(), shows: "" },
  { step: "toolbar Paste", act: async (app) => (await app.find("#tour-btn-paste")).click(), shows: '{"name":"caf\u00e9","n":[1,2],"x":true}' },
  { step: "Edit → Undo of the paste", act: (app) => { app.chooseMenuItem("Edit", "Undo"); }, shows: "" },
];

test("after typing, undo, redo, toolbar actions and menu items the saved file equals the editor's text", async () => {
  const file = path.join(folder, "session.json");
  writeFileSync(file, '{"name": "caf\u00e9", "n": [1, 2]}');
  const app = await launch([file]);
  try {
    await waitForEditorText(app, '{"name": "caf\u00e9", "n": [1, 2]}', "the launch file");
    await saveAndCompare(app, file, "the launch file as opened");
    for (const { step, act, shows } of STEPS) {
      const before = await editorText(app);
      await act(app);
      if (shows !== null) await waitForEditorText(app, shows, step);
      else await app.driver.wait(async () => (await editorText(app)) !== before, 30000, `${step}: no change`);
      await saveAndCompare(app, file, step);
    }
  } finally {
    await app.quit();
  }
});

// Latin-1 letters alone reach the editor as one byte each; any other letter as UTF-8.
for (const [kind, letters] of [
  ["accents, surrogate pairs and right-to-left letters", "caf\u00e9 \u{1F600} \u05e9\u05dc\u05d5\u05dd"],
  ["Latin-1 letters only", "caf\u00e9 \u00ff \u00a9\u00a0!"],
]) test(`a launch file over 4 MiB with ${kind}, typed at its end, saves as the file plus what was typed, and Undo and Redo reach across Minify`, async () => {
  const file = path.join(folder, "big.json");
  const row = (i) => `  {"id": ${i}, "name": "row ${i} ${letters}"},\n`;
  const rows = Array.from({ length: 120000 }, (_, i) => row(i)).join("");
  const content = `[\n  "first-line",\n${rows}  "last"\n]`;
  writeFileSync(file, content);
  const app = await launch([file]);
  try {
    await app.driver.wait(async () => (await editorText(app)).includes("first-line"), 60000, "the file's beginning not drawn");
    assert.ok((await editorText(app)).includes(`"row 0 ${letters.replace("\u00a0", " ")}"`), "the first row is not drawn as the file has it");
    await pressInEditor(app, Key.CONTROL, Key.END);
    await typeAtCaret(app, " ");
    const saved = (step) => saveOverSentinel(app, file, step);
    assert.ok((await saved("typing")) === `${content} `, "the saved file is not the file plus the typed space");

    // A text this big replaces the editor's model; Undo and Redo still reach across.
    const firstLine = async () => (await editorText(app)).split("\n")[0];
    await (await app.find("#tour-btn-minify")).click();
    await app.driver.wait(async () => (await firstLine()).startsWith('["first-line",{'), 60000, "not minified");
    await pressInEditor(app, Key.CONTROL, "z");
    // Back where the space was typed: the end of the text, drawn again.
    await app.driver.wait(async () => (await editorText(app)).endsWith('  "last"\n] '), 30000, "Undo did not bring the text back");
    assert.ok((await saved("undo of Minify")) === `${content} `, "Undo of Minify is not the text before it");
    app.chooseMenuItem("Edit", "Redo");
    await app.driver.wait(async () => (await firstLine()).startsWith('["first-line",{'), 30000, "Redo did not minify again");
    assert.ok((await saved("redo of Minify")) === JSON.stringify(JSON.parse(content)), "Redo of Minify is not the minified text");
  } finally {
    await app.quit();
  }
});

test("a text over 20 MiB is edited as plain text, and once emptied and typed again it is checked as JSON", async () => {
  const file = path.join(folder, "huge.json");
  const row = `  {"id": 123456, "name": "a fairly ordinary row of text"},\n`;
  writeFileSync(file, `[\n  "first-line",\n${row.repeat(Math.ceil((21 * 1048576) / row.length))}  "last"\n]`);
  const app = await launch([file]);
  try {
    await app.driver.wait(async () => (await editorText(app)).includes("first-line"), 60000, "the file's beginning not drawn");
    await typeInEditor(app, '{"a": }');
    await app.find(".page--viewer .monaco-editor .squiggly-error");
  } finally {
    await app.quit();
  }
});
