// Undo and Redo after whole-text actions, and the native Edit menu acting on the code
// editor exactly as the keys do. Text is typed as a user types it: the editor closes
// brackets and quotes, so `{"a": 1` reads `{"a": 1}`.
import assert from "node:assert/strict";
import { test } from "node:test";

import { Key } from "selenium-webdriver";

import { clipboardText } from "../lib/clipboard.mjs";
import { pressInEditor, typeInEditor, waitForEditorText } from "../lib/editor.mjs";
import { withProgram } from "../lib/program.mjs";

const ACTIONS = [
  { button: "#tour-btn-beautify", typed: '{"a": 1', before: '{"a": 1}', after: '{\n  "a": 1\n}' },
  { button: "#tour-btn-minify", typed: '[1, 2', before: "[1, 2]", after: "[1,2]" },
  { button: "#tour-btn-stringify", typed: '{"b":true', before: '{"b":true}', after: '"{\\"b\\":true}"' },
  { button: "#tour-btn-fix", typed: "{'c': 3,", before: "{'c': 3,}", after: '{\n  "c": 3\n}' },
  { button: "#tour-btn-clear", typed: "[7", before: "[7]", after: "" },
];

test("Undo after a whole-text action gives back exactly the text before it, Redo the action's text", async () => {
  await withProgram({}, async (app) => {
    for (const { button, typed, before, after } of ACTIONS) {
      await typeInEditor(app, typed);
      await waitForEditorText(app, before, `${button}: typed text`);
      await (await app.find(button)).click();
      await waitForEditorText(app, after, `${button}: action`);
      await pressInEditor(app, Key.CONTROL, "z");
      await waitForEditorText(app, before, `${button}: undo`);
      await pressInEditor(app, Key.CONTROL, Key.SHIFT, "z");
      await waitForEditorText(app, after, `${button}: redo`);
    }
  });
});

test("Edit menu items act on the focused editor as their keys do", async () => {
  await withProgram({}, async (app) => {
    await typeInEditor(app, '{"a": 1');
    await waitForEditorText(app, '{"a": 1}');

    // Select All then typing replaces the text; Undo brings it back, Redo the typing.
    app.chooseMenuItem("Edit", "Select All");
    app.pressKeys("0");
    await waitForEditorText(app, "0", "Select All and typing");
    app.chooseMenuItem("Edit", "Undo");
    await waitForEditorText(app, '{"a": 1}', "Edit → Undo");
    app.chooseMenuItem("Edit", "Redo");
    await waitForEditorText(app, "0", "Edit → Redo");
    app.chooseMenuItem("Edit", "Undo");
    await waitForEditorText(app, '{"a": 1}', "Edit → Undo again");

    app.chooseMenuItem("Edit", "Select All");
    app.chooseMenuItem("Edit", "Copy");
    await app.driver.wait(async () => clipboardText() === '{"a": 1}', 10000, "Edit → Copy left the clipboard unchanged");
    app.chooseMenuItem("Edit", "Cut");
    await waitForEditorText(app, "", "Edit → Cut");
    app.chooseMenuItem("Edit", "Paste");
    await waitForEditorText(app, '{"a": 1}', "Edit → Paste");
    app.chooseMenuItem("Edit", "Paste");
    await waitForEditorText(app, '{"a": 1}{"a": 1}', "Edit → Paste at the cursor");
    assert.equal(await app.path(), "/");
  });
});
