import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { Key } from "selenium-webdriver";

import { editorText, pressInEditor, typeAtCaret, typeInEditor, waitForEditorText } from "../lib/editor.mjs";
import { typeKeys } from "../lib/keys.mjs";
import { launch } from "../lib/program.mjs";

let folder;
before(() => {
  folder = mkdtempSync(path.join(tmpdir(), "vellumtide-workspace-"));
});
after(() => rmSync(folder, { recursive: true, force: true }));

// Runs `body` against the program opened on a launch file holding `content`.
async function withLaunchFile(name, content, body) {
  const file = path.join(folder, name);
  writeFileSync(file, content);
  const app = await launch([file]);
  try {
    await body(app, file);
  } finally {
    await app.quit();
  }
}

async function click(app, css) {
  await (await app.find(css)).click();
}

// Saves with Ctrl+S and waits until the file holds what the editor shows.
async function saveAndRead(app, file, expected) {
  await (await app.find(".page--viewer .monaco-editor textarea")).sendKeys(Key.chord(Key.CONTROL, "s"));
  await app.driver.wait(() => readFileSync(file, "utf8") === expected, 30000).catch(() => {
    throw new Error(`saved ${JSON.stringify(readFileSync(file, "utf8"))}, expected ${JSON.stringify(expected)}`);
  });
}

test("Beautify, Minify, Stringify and Parse rewrite the text, and Save writes exactly that text", async () => {
  const value = { a: [1, 2], b: "x" };
  await withLaunchFile("round.json", '{"a": [1,2], "b": "x"}', async (app, file) => {
    await app.waitForWindowTitle("Vellumtide — round.json");
    await waitForEditorText(app, '{"a": [1,2], "b": "x"}');

    const indented = JSON.stringify(value, null, 2);
    const steps = [
      ["#tour-btn-beautify", indented],
      ["#tour-btn-minify", JSON.stringify(value)],
      ["#tour-btn-stringify", JSON.stringify(JSON.stringify(value))],
      ["#tour-btn-parse", JSON.stringify(value)],
    ];
    for (const [button, expected] of steps) {
      await click(app, button);
      await waitForEditorText(app, expected, button);
      await saveAndRead(app, file, expected);
    }
  });
});

test("Fix JSON repairs loose JSON in place", async () => {
  const cases = [
    ["{name: 'Ada', tags: ['x', 'y',],}", { name: "Ada", tags: ["x", "y"] }],
    ['{"a": 1 "b": 2}', { a: 1, b: 2 }],
    ["[1, 2, 3", [1, 2, 3]],
  ];
  for (const [loose, fixed] of cases) {
    await withLaunchFile("loose.json", loose, async (app, file) => {
      await waitForEditorText(app, loose);
      await click(app, "#tour-btn-fix");
      await app.driver.wait(async () => (await editorText(app)) !== loose, 30000, `no fix for ${loose}`);
      await saveAndRead(app, file, await editorText(app));
      assert.deepEqual(JSON.parse(readFileSync(file, "utf8")), fixed, loose);
    });
  }
});

test("a YAML launch file is converted, and one with an error opens nothing", async () => {
  await withLaunchFile("good.yaml", "name: Ada\nlist:\n  - 1\n  - 2\n", async (app) => {
    await app.waitForWindowTitle("Vellumtide — good.yaml");
    await app.driver.wait(async () => {
      try {
        return JSON.stringify(JSON.parse(await editorText(app))) === '{"name":"Ada","list":[1,2]}';
      } catch {
        return false;
      }
    }, 30000, "the YAML was not converted");
  });
  await withLaunchFile("bad.yaml", "a: [1, 2\nb: {\n", async (app) => {
    await app.waitForWindowTitle("Vellumtide — Untitled");
    await app.find(".page--viewer .monaco-editor");
    await app.driver.sleep(500);
    assert.equal(await editorText(app), "");
  });
});

test("a view tab opens only on valid text; Clear empties the editor", async () => {
  await withLaunchFile("tabs.json", '{"a": 1, "b": [2]}', async (app) => {
    const page = await app.find(".page--viewer");
    await waitForEditorText(app, '{"a": 1, "b": [2]}');
    await click(app, "#tour-tab-tree");
    await app.driver.wait(async () => (await page.getAttribute("data-view")) === "tree", 30000);
    await app.driver.wait(async () => /Type: object/.test(await (await app.find(".tree-info")).getText()), 30000);
    assert.match(await (await app.find(".viewer__status")).getText(), /^Last parse duration: \d+ms$/);

    await click(app, "#tour-tab-text");
    await typeInEditor(app, "[1, ");
    await click(app, "#tour-tab-stats");
    await app.driver.sleep(1000);
    assert.equal(await page.getAttribute("data-view"), "text");

    await click(app, "#tour-btn-clear");
    await waitForEditorText(app, "");
  });
});

test("dual mode shows the view beside the editor and the banner while the text is invalid", async () => {
  const app = await launch();
  try {
    await app.find(".page--viewer .monaco-editor");
    await app.driver.executeScript(`
      localStorage.setItem("json-viewer-dual-mode", "true");
      window.dispatchEvent(new Event("vellumtide-editor-prefs"));`);
    await app.find(".dual-panes__divider[aria-label='Resize panes']");
    await typeInEditor(app, '["ok"');
    await app.driver.wait(async () => /Type: array/.test(await (await app.find(".tree-info")).getText()), 30000);
    assert.equal((await app.driver.findElements({ css: ".viewer__banner" })).length, 0);

    await pressInEditor(app, Key.CONTROL, Key.END);
    await typeAtCaret(app, ",");
    const banner = await app.find(".viewer__banner");
    assert.equal(await banner.getText(), "Invalid JSON. Showing the last valid view.");
    assert.match(await (await app.find(".tree-info")).getText(), /Type: array/);
  } finally {
    await app.driver.executeScript('localStorage.removeItem("json-viewer-dual-mode")').catch(() => {});
    await app.quit();
  }
});

test("the shortcut dialog lists the keys and closes with Escape", async () => {
  const app = await launch();
  try {
    await click(app, "#tour-btn-shortcuts");
    const dialog = await app.find("[role=dialog]");
    const text = await dialog.getText();
    for (const row of ["Keyboard shortcuts", "Paste from clipboard", "When the editor is not focused", "Fix JSON", "Zoom page out", "On Mac, use ⌘ instead of Ctrl."]) {
      assert.ok(text.includes(row), row);
    }
    await typeKeys(app, Key.ESCAPE);
    await app.driver.wait(async () => (await app.driver.findElements({ css: "[role=dialog]" })).length === 0, 30000);
  } finally {
    await app.quit();
  }
});
