// The workspace's Copy and Paste against the real X clipboard, which xclip fills and reads
// as another program would. Success notices are raised but never drawn, so a success shows
// in what the editor and the clipboard hold and in the absence of an error notice.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { Key } from "selenium-webdriver";

import { editorText, focusEditor, typeAtCaret, waitForEditorText } from "../lib/editor.mjs";
import { launch } from "../lib/program.mjs";

let folder;
before(() => {
  folder = mkdtempSync(path.join(tmpdir(), "vellumtide-clipboard-"));
});
after(() => rmSync(folder, { recursive: true, force: true }));

// xclip stays in the background to serve the selection; it must not hold our pipes.
// Offered as UTF8_STRING only, as terminals and many X programs offer text.
function putOnClipboard(text, target = "UTF8_STRING") {
  execFileSync("xclip", ["-selection", "clipboard", "-t", target, "-i"], { input: text, stdio: ["pipe", "ignore", "ignore"] });
}

function clipboardText() {
  return execFileSync("xclip", ["-selection", "clipboard", "-o"], { encoding: "utf8", timeout: 5000 });
}

async function withProgram(content, body) {
  const args = [];
  if (content !== null) {
    const file = path.join(folder, "doc.json");
    writeFileSync(file, content);
    args.push(file);
  }
  const app = await launch(args);
  try {
    await app.find(".page--viewer .monaco-editor");
    if (content !== null) await waitForEditorText(app, content);
    await body(app);
  } finally {
    await app.quit();
  }
}

async function notices(app) {
  return app.driver.executeScript("return [...document.querySelectorAll('.Toastify__toast')].map((toast) => toast.textContent)");
}

async function waitForNotice(app, text) {
  await app.driver.wait(async () => (await notices(app)).includes(text), 10000).catch(async () => {
    throw new Error(`no notice ${JSON.stringify(text)}; shown: ${JSON.stringify(await notices(app))}`);
  });
}

async function click(app, css) {
  await (await app.find(css)).click();
}

async function pressCtrlV(app) {
  await app.driver.actions().keyDown(Key.CONTROL).sendKeys("v").keyUp(Key.CONTROL).perform();
}

const COPY = "#tour-action-bar button[aria-label='Copy']";

test("Copy puts the document on the clipboard; after Clear, Paste brings it back", async () => {
  const doc = '{"name": "Zoë", "list": [1, 2], "note": "a\\tb"}';
  putOnClipboard("something else");
  await withProgram(doc, async (app) => {
    await click(app, COPY);
    await app.driver.wait(() => clipboardText() === doc, 10000).catch(() => {
      throw new Error(`the clipboard holds ${JSON.stringify(clipboardText())}`);
    });

    await click(app, "#tour-btn-clear");
    await waitForEditorText(app, "");
    await waitForNotice(app, "Editor cleared");

    await click(app, "#tour-btn-paste");
    await waitForEditorText(app, doc);
    assert.equal((await notices(app)).some((text) => text.startsWith("Failed")), false);
  });
});

test("Ctrl+V outside the editor replaces the whole document with text another program copied", async () => {
  const copied = '[1, 2, "three"]';
  putOnClipboard(copied);
  await withProgram('{"old": true}', async (app) => {
    await app.driver.executeScript("document.getElementById('tour-btn-beautify').focus()");
    await pressCtrlV(app);
    await waitForEditorText(app, copied);
  });
});

test("Ctrl+V inside the editor inserts at the caret", async () => {
  putOnClipboard(", 42");
  await withProgram("[1, 2]", async (app) => {
    await focusEditor(app);
    await app.driver.actions().keyDown(Key.CONTROL).sendKeys(Key.END).keyUp(Key.CONTROL).sendKeys(Key.ARROW_LEFT).perform();
    await pressCtrlV(app);
    await waitForEditorText(app, "[1, 2, 42]");
  });
});

test("Copy of blank text and Paste of a clipboard without text change nothing and say why", async () => {
  putOnClipboard("kept");
  await withProgram(null, async (app) => {
    await typeAtCaret(app, "  \n ");
    await click(app, COPY);
    await waitForNotice(app, "Please add JSON first!");
    assert.equal(clipboardText(), "kept");
  });

  putOnClipboard("\x89PNG\r\n", "image/png");
  await withProgram('{"a": 1}', async (app) => {
    await click(app, "#tour-btn-paste");
    await waitForNotice(app, "Failed to read clipboard");
    assert.equal(await editorText(app), '{"a": 1}');
  });
});
