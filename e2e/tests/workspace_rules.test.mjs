// The workspace's finer rules: Ctrl+F and the tour's tree signal, the error overview strip in
// both themes, the editor's colour themes and the dual-mode divider. Storage persists between
// the launches of one e2e run, so each test puts back what it changed.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";

import { Key, Origin } from "selenium-webdriver";

import { editorLinesStyle, editorText, pressInEditor, typeInEditor } from "../lib/editor.mjs";
import { launch } from "../lib/program.mjs";

const CHANGED_KEYS = ["json-viewer-view-type", "json-viewer-dual-mode", "json-viewer-dual-split", "vellumtide-theme"];

async function withProgram(args, body) {
  const app = await launch(args);
  try {
    await app.find(".page--viewer .monaco-editor");
    await body(app);
  } finally {
    await app.driver.executeScript("for (const key of arguments[0]) localStorage.removeItem(key)", CHANGED_KEYS).catch(() => {});
    await app.quit();
  }
}

const pageView = (app) => app.driver.executeScript("return document.querySelector('.page--viewer').dataset.view");
const hasStatusLine = async (app) => (await app.driver.findElements({ css: ".viewer__status" })).length > 0;

function setTheme(app, theme) {
  return app.driver.executeScript("window.dispatchEvent(new CustomEvent('vellumtide-theme-change', { detail: arguments[0] }))", theme);
}

test("Ctrl+F opens the tree of a valid document and refuses an invalid one; the tour's signal opens the tree unparsed", async () => {
  await withProgram([], async (app) => {
    await app.driver.executeScript("localStorage.setItem('json-viewer-view-type', 'graph')");
    await app.driver.navigate().refresh();
    await app.find(".page--viewer .monaco-editor");

    await typeInEditor(app, "[1, 2,"); // the editor closes the bracket: [1, 2,]
    await pressInEditor(app, Key.CONTROL, "f");
    const error = await app.find(".Toastify__toast--error");
    assert.match(await error.getText(), /^Invalid JSON: /);
    assert.equal(await pageView(app), "text");
    assert.equal(await app.driver.findElements({ css: ".monaco-editor .find-widget.visible" }).then((found) => found.length), 0,
      "the editor's own find box opened");

    await app.driver.executeScript("window.dispatchEvent(new Event('vellumtide-tour-open-tree'))");
    await app.driver.wait(async () => (await pageView(app)) === "tree", 5000, "the tour's signal did not open the tree");

    await (await app.find("#tour-tab-text")).click();
    await typeInEditor(app, "[1, 2");
    await pressInEditor(app, Key.CONTROL, "f");
    await app.driver.wait(async () => (await pageView(app)) === "tree", 30000, "Ctrl+F did not open the tree");
    assert.equal(await app.driver.executeScript("return localStorage.getItem('json-viewer-view-type')"), "graph",
      "the search's tree is not a persisted choice");
  });
});

test("Fix JSON's own parse leaves the parse status line alone", async () => {
  await withProgram([], async (app) => {
    await typeInEditor(app, "{a: 1");
    await (await app.find("#tour-btn-fix")).click();
    await app.driver.wait(async () => (await editorText(app)).includes('"a": 1'), 30000, "Fix JSON did not repair {a: 1}");
    await app.driver.sleep(500); // the fixed text's parse has answered
    assert.equal(await hasStatusLine(app), false);
  });
});

// The ticks as drawn: label, tooltip, colour and place within the strip.
function ticks(app) {
  return app.driver.executeScript(`
    return [...document.querySelectorAll(".page--viewer .json-editor__tick")].map((tick) => ({
      label: tick.getAttribute("aria-label"), title: tick.title, colour: getComputedStyle(tick).backgroundColor,
      top: parseFloat(tick.style.top), height: tick.offsetHeight }));`);
}

test("the error strip marks each error in the theme's colour, and a tick takes the cursor to it", async () => {
  const folder = mkdtempSync(path.join(tmpdir(), "vellumtide-rules-"));
  const file = path.join(folder, "long.json");
  const lines = Array.from({ length: 80 }, (_, i) => `  "k${i}": ${i},`);
  writeFileSync(file, `{\n${lines.join("\n")}\n  "end": 1,\n}`); // a trailing comma on line 82
  await withProgram([file], async (app) => {
    await setTheme(app, "light");
    let drawn = [];
    await app.driver.wait(async () => (drawn = await ticks(app)).length === 1, 30000, "no tick for the trailing comma");
    const [tick] = drawn;
    assert.match(tick.label, /^Error on line 82: /);
    assert.equal(tick.label, `Error on line 82: ${tick.title}`);
    assert.equal(tick.colour, "rgb(220, 38, 38)");
    assert.equal(tick.height, 12);
    const stripHeight = await app.driver.executeScript("return document.querySelector('.page--viewer .json-editor__strip').offsetHeight");
    assert.ok(tick.top > stripHeight / 2 && tick.top <= stripHeight - 12, `tick at ${tick.top} of ${stripHeight}`);

    await setTheme(app, "dark");
    await app.driver.wait(async () => (await ticks(app))[0]?.colour === "rgb(248, 113, 113)", 5000, "the tick kept the light colour");

    await app.driver.executeScript("document.activeElement?.blur()");
    await (await app.find(".page--viewer .json-editor__tick")).click();
    const caret = await app.driver.executeScript(`
      const editor = document.querySelector(".page--viewer .monaco-editor");
      return { focused: editor.contains(document.activeElement),
               line: editor.querySelector(".line-numbers.active-line-number")?.textContent ?? null };`);
    assert.deepEqual(caret, { focused: true, line: "82" }, "the tick did not take the focused cursor to line 82");
  }).finally(() => rmSync(folder, { recursive: true, force: true }));
});

test("the editor draws its themes' cursor and scrollbar colours", async () => {
  await withProgram([], async (app) => {
    const colours = () => app.driver.executeScript(`
      const editor = document.querySelector(".page--viewer .monaco-editor");
      return { cursor: getComputedStyle(editor.querySelector(".cursors-layer .cursor")).backgroundColor,
               slider: getComputedStyle(editor.querySelector(".scrollbar .slider")).backgroundColor };`);
    await setTheme(app, "light");
    await app.driver.wait(async () => {
      const drawn = await colours();
      return drawn.cursor === "rgb(0, 0, 0)" && drawn.slider === "rgba(245, 158, 11, 0.4)";
    }, 5000).catch(async () => assert.fail(`light theme draws ${JSON.stringify(await colours())}`));
    await setTheme(app, "dark");
    await app.driver.wait(async () => (await colours()).slider === "rgba(124, 58, 237, 0.4)", 5000)
      .catch(async () => assert.fail(`dark theme draws ${JSON.stringify(await colours())}`));
  });
});

test("the divider steps with the arrow keys, drags within 20% to 80%, and keeps the ratio", async () => {
  await withProgram([], async (app) => {
    await app.driver.executeScript(`
      localStorage.setItem("json-viewer-dual-mode", "true");
      localStorage.setItem("json-viewer-dual-split", "0.95");
      window.dispatchEvent(new Event("vellumtide-editor-prefs"));`);
    await app.driver.navigate().refresh();
    const divider = await app.find(".dual-panes__divider");
    await app.find(".page--viewer .monaco-editor .view-lines"); // the pointer is read over the code editor
    assert.equal(await divider.getAttribute("aria-label"), "Resize panes");
    assert.equal(await divider.getAttribute("title"), "Drag to resize panes");
    const stored = () => app.driver.executeScript("return localStorage.getItem('json-viewer-dual-split')");
    const editorShare = () => app.driver.executeScript(`
      const grid = document.querySelector(".dual-panes").getBoundingClientRect();
      return document.querySelector(".dual-panes__editor").getBoundingClientRect().width / (grid.width - 6);`);
    assert.ok(Math.abs((await editorShare()) - 0.8) < 0.01, "a stored 0.95 is read as 0.8");

    await divider.sendKeys(Key.ARROW_LEFT, Key.ARROW_LEFT, Key.ARROW_UP);
    assert.ok(Math.abs(Number(await stored()) - 0.74) < 1e-9, `stored ${await stored()}`);
    await divider.sendKeys(Key.ARROW_RIGHT);
    assert.ok(Math.abs(Number(await stored()) - 0.76) < 1e-9, `stored ${await stored()}`);

    const grid = await app.driver.executeScript("const box = document.querySelector('.dual-panes').getBoundingClientRect(); return { left: box.left, width: box.width }");
    await app.driver.actions().move({ origin: divider }).press().move({ origin: Origin.VIEWPORT, x: Math.round(grid.left + 5), y: 300 }).perform();
    const cursor = await editorLinesStyle(app, "cursor");
    assert.equal(cursor, "col-resize", "the pointer over the editor during a drag");
    await app.driver.actions().release().perform();
    assert.equal(await stored(), "0.2");
    assert.ok(Math.abs((await editorShare()) - 0.2) < 0.01);
    const after = await editorLinesStyle(app, "cursor");
    assert.equal(after, "text", "the drag pointer stayed after release");
  });
});
