// The workspace toolbar following the preferences and the language that the shell changes.
// Storage persists between the launches of one e2e run, so each test puts back what it
// changed.
import assert from "node:assert/strict";
import { test } from "node:test";

import { Key } from "selenium-webdriver";

import { editorLinesStyle } from "../lib/editor.mjs";
import { press } from "../lib/keys.mjs";
import { withProgram } from "../lib/program.mjs";

const CHANGED_KEYS = ["json-viewer-font-size", "json-viewer-compact-toolbar", "json-viewer-dual-mode", "vellumtide-locale"];

// Each test starts once the toolbar is drawn and leaves the preferences it changed.
async function withToolbar(body) {
  await withProgram({ forget: CHANGED_KEYS }, async (app) => {
    await app.find("#tour-action-bar");
    await body(app);
  });
}

async function openSettings(app) {
  await (await app.find("#tour-btn-settings")).click();
  return app.find("#tour-settings-panel");
}

// What the toolbar shows: the visible labels, and the size display.
async function toolbarState(app) {
  return app.driver.executeScript(`
    const bar = document.getElementById("tour-action-bar");
    const labels = [...bar.querySelectorAll(".toolbar__label")].filter((label) => label.offsetParent !== null);
    return { labels: labels.map((label) => label.textContent), size: bar.querySelector(".toolbar__font-size").textContent };`);
}

async function waitForToolbar(app, check, what) {
  let last;
  await app.driver.wait(async () => check((last = await toolbarState(app))), 5000).catch(() => {
    throw new Error(`${what}; the toolbar shows ${JSON.stringify(last)}`);
  });
}

const ENGLISH_LABELS = ["Paste", "Copy", "Beautify", "Minify", "Stringify", "Parse", "Perf On", "Fix JSON", "Clear", "Import", "Export"];

test("the font-size keys, the compact switch and dual mode reach the toolbar and the editor at once", async () => {
  await withToolbar(async (app) => {
    assert.deepEqual(await toolbarState(app), { labels: ENGLISH_LABELS, size: "12pt" });

    // The shell's font-size key, pressed with the focus outside the editor.
    await app.driver.executeScript("document.activeElement?.blur()");
    await press(app, Key.CONTROL, Key.SHIFT, "=");
    await waitForToolbar(app, (state) => state.size === "13pt", "Ctrl+Shift+= did not reach the toolbar");
    const editorFontSize = () => editorLinesStyle(app, "fontSize");
    await app.driver.wait(async () => (await editorFontSize()) === "13px", 5000, "the editor kept its font size");

    await (await app.find("#tour-font-size button[aria-label='Decrease editor font size']")).click();
    await waitForToolbar(app, (state) => state.size === "12pt", "the decrease button did not step back");
    assert.equal(await app.driver.executeScript("return localStorage.getItem('json-viewer-font-size')"), "12");

    await openSettings(app);
    await (await app.find("#tour-settings-panel [role=switch][aria-label='Compact toolbar']")).click();
    await waitForToolbar(app, (state) => state.labels.length === 0, "the compact toolbar kept its labels");
    await (await app.find("#tour-settings-panel [role=switch][aria-label='Dual mode']")).click();
    await app.find(".dual-panes__divider");
    await (await app.find("#tour-settings-panel [role=switch][aria-label='Compact toolbar']")).click();
    await waitForToolbar(app, (state) => state.labels.length === ENGLISH_LABELS.length, "the labels did not come back");
  });
});

test("a language chosen in the settings panel relabels the toolbar at once", async () => {
  await withToolbar(async (app) => {
    await openSettings(app);
    const rows = await app.driver.findElements({ css: "#tour-settings-panel .settings-row--button" });
    for (const row of rows) if ((await row.getText()).startsWith("Language")) await row.click();
    await (await app.find("[role=option][lang='de']")).click();
    await waitForToolbar(app, (state) => state.labels[0] === "Einfügen", "the labels stayed English");
    const paste = await app.find("#tour-btn-paste");
    assert.equal(await paste.getAttribute("title"), "Aus der Zwischenablage einfügen (Ctrl+V)");
    assert.equal(await paste.getAttribute("aria-label"), "Einfügen");
    assert.equal((await toolbarState(app)).labels.at(-1), "Exportieren");
  });
});

test("below 768 px only Export keeps its label, and the compact toolbar hides that one too", async () => {
  await withToolbar(async (app) => {
    await app.narrowWindow(700);
    for (const [compact, labels] of [["false", ["Export"]], ["true", []]]) {
      await app.driver.executeScript(`localStorage.setItem('json-viewer-compact-toolbar', arguments[0]);
        window.dispatchEvent(new Event("vellumtide-editor-prefs"));`, compact);
      await app.find("#tour-action-bar");
      await waitForToolbar(app, (state) => JSON.stringify(state.labels) === JSON.stringify(labels), `compact ${compact}`);
      const names = await app.driver.executeScript(
        "return [...document.querySelectorAll('#tour-action-bar .toolbar__left button')].map((button) => button.getAttribute('aria-label'))");
      assert.deepEqual(names, ENGLISH_LABELS, "every button keeps its accessible name");
    }
  });
});

test("at the 960 px minimum the buttons that do not fit wrap to a second row, each in sight and reachable", async () => {
  await withToolbar(async (app) => {
    await app.narrowWindow(960);
    await waitForToolbar(app, (state) => JSON.stringify(state.labels) === JSON.stringify(ENGLISH_LABELS), "every label shown");
    const reachable = await app.driver.executeScript(`
      return [...document.querySelectorAll('#tour-action-bar button')].map((button) => {
        const box = button.getBoundingClientRect();
        const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
        return box.right <= window.innerWidth && box.bottom <= window.innerHeight && button.contains(hit);
      });`);
    assert.ok(reachable.length >= ENGLISH_LABELS.length && reachable.every(Boolean), JSON.stringify(reachable));
    const rows = await app.driver.executeScript(
      "return new Set([...document.querySelectorAll('#tour-action-bar .toolbar__left button')].map((b) => b.getBoundingClientRect().top)).size");
    assert.equal(rows, 2);
  });
});
