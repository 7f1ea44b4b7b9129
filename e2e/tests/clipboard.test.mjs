// The workspace's Copy and Paste against the real X clipboard, which xclip fills and reads
// as another program would. Success notices are raised but never drawn, so a success shows
// in what the editor and the clipboard hold and in the absence of an error notice.
import assert from "node:assert/strict";
import { test } from "node:test";

import { Key } from "selenium-webdriver";

import { clipboardText, putOnClipboard } from "../lib/clipboard.mjs";
import { editorText, focusEditor, typeAtCaret, waitForEditorText } from "../lib/editor.mjs";
import { press, typeKeys } from "../lib/keys.mjs";
import { noticesSeen, waitForNotice } from "../lib/notices.mjs";
import { withProgram } from "../lib/program.mjs";

async function click(app, css) {
  await (await app.find(css)).click();
}

const COPY = "#tour-action-bar button[aria-label='Copy']";

test("Copy puts the document on the clipboard; after Clear, Paste brings it back", async () => {
  const doc = '{"name": "Zoë", "list": [1, 2], "note": "a\\tb"}';
  putOnClipboard("something else");
  await withProgram({ text: doc }, async (app) => {
    await waitForEditorText(app, doc);
    await click(app, COPY);
    await app.driver.wait(() => clipboardText() === doc, 10000).catch(() => {
      throw new Error(`the clipboard holds ${JSON.stringify(clipboardText())}`);
    });

    await click(app, "#tour-btn-clear");
    await waitForEditorText(app, "");
    await waitForNotice(app, "info", "Editor cleared");

    await click(app, "#tour-btn-paste");
    await waitForEditorText(app, doc);
    assert.equal((await noticesSeen(app)).some(({ text }) => text.startsWith("Failed")), false);
  });
});

test("Ctrl+V outside the editor replaces the whole document with text another program copied", async () => {
  const copied = '[1, 2, "three"]';
  putOnClipboard(copied);
  await withProgram({ text: '{"old": true}' }, async (app) => {
    await waitForEditorText(app, '{"old": true}');
    await app.driver.executeScript("document.getElementById('tour-btn-beautify').focus()");
    await press(app, Key.CONTROL, "v");
    await waitForEditorText(app, copied);
  });
});

test("Ctrl+V inside the editor inserts at the caret", async () => {
  putOnClipboard(", 42");
  await withProgram({ text: "[1, 2]" }, async (app) => {
    await waitForEditorText(app, "[1, 2]");
    await focusEditor(app);
    await press(app, Key.CONTROL, Key.END);
    await typeKeys(app, Key.ARROW_LEFT);
    await press(app, Key.CONTROL, "v");
    await waitForEditorText(app, "[1, 2, 42]");
  });
});

test("Copy of blank text and Paste of a clipboard without text change nothing and say why", async () => {
  putOnClipboard("kept");
  await withProgram({}, async (app) => {
    await typeAtCaret(app, "  \n ");
    await click(app, COPY);
    await waitForNotice(app, "info", "Please add JSON first!");
    assert.equal(clipboardText(), "kept");
  });

  putOnClipboard("\x89PNG\r\n", "image/png");
  await withProgram({ text: '{"a": 1}' }, async (app) => {
    await waitForEditorText(app, '{"a": 1}');
    await click(app, "#tour-btn-paste");
    await waitForNotice(app, "error", "Failed to read clipboard");
    assert.equal(await editorText(app), '{"a": 1}');
  });
});
