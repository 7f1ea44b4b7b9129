// The notification area as a user meets it: what it draws for each kind, how long a notice
// stays, and what holds or closes it.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { after, before, test } from "node:test";

import { Key } from "selenium-webdriver";

import { editorInput, pressInEditor, typeInEditor, waitForEditorText } from "../lib/editor.mjs";
import { launch } from "../lib/program.mjs";

let app;
before(async () => {
  app = await launch();
  await editorInput(app);
});
after(async () => {
  await app.quit();
});

const DRAWN = ".Toastify__toast";

// Counted in the page in one go: a notice leaving while the driver collects elements one by
// one makes the driver fail.
async function drawnCount() {
  return app.driver.executeScript("return document.querySelectorAll(arguments[0]).length", DRAWN);
}

async function waitUntilNoneDrawn(timeoutMs, message) {
  await app.driver.wait(async () => (await drawnCount()) === 0, timeoutMs, message);
}

// A notice slides in from the edge; the pointer can reach it once it has arrived.
async function arrived(css) {
  await app.driver.wait(
    () => app.driver.executeScript('const n = document.querySelector(arguments[0]); return n !== null && !n.className.includes("-enter");', css),
    30000,
    `no settled ${css}`,
  );
  return app.find(css);
}

// Clear raises the information notice "Editor cleared"; returns its element.
async function raiseInformation() {
  await waitUntilNoneDrawn(10000, "an earlier notice stayed");
  await (await app.find("#tour-btn-clear")).click();
  return arrived(DRAWN);
}

test("information, warning and error are drawn with their kind; success never is", async () => {
  const cases = [
    ["#tour-btn-clear", "info", "Editor cleared"],
    ["#tour-btn-export", "warning", "No JSON content to export"], // then YAML in the menu
  ];
  for (const [button, kind, text] of cases) {
    await waitUntilNoneDrawn(10000, "an earlier notice stayed");
    await (await app.find(button)).click();
    if (button === "#tour-btn-export") await (await app.driver.findElement({ xpath: "//*[@role='menuitem'][.='YAML']" })).click();
    const notice = await arrived(DRAWN);
    assert.match(await notice.getAttribute("class"), new RegExp(`Toastify__toast--${kind}`));
    assert.equal(await notice.getText(), text);
    assert.equal((await notice.findElements({ css: ".Toastify__progress-bar" })).length, 1, "progress bar");
    await notice.click();
  }

  await waitUntilNoneDrawn(10000, "an earlier notice stayed");
  await typeInEditor(app, "[1,"); // the editor closes it: [1,]
  await (await app.find("#tour-tab-tree")).click();
  const error = await arrived(`${DRAWN}--error`);
  assert.match(await error.getText(), /^Invalid JSON: /);
  await app.driver.sleep(500);
  assert.equal((await app.driver.findElements({ css: `${DRAWN}--error` })).length, 1, "one click, one notice");
  await error.click();

  // Beautify raises the success notice "JSON formatted successfully!": the text changes, nothing is drawn.
  await waitUntilNoneDrawn(10000, "an earlier notice stayed");
  await typeInEditor(app, "[1");
  await (await app.find("#tour-btn-beautify")).click();
  await waitForEditorText(app, "[\n  1\n]");
  await app.driver.sleep(1000);
  assert.equal(await drawnCount(), 0);
});

test("a notice closes by itself after about three seconds, or at once when clicked", async () => {
  await raiseInformation();
  await app.driver.sleep(2000);
  assert.equal(await drawnCount(), 1, "gone before its time");
  await waitUntilNoneDrawn(3000, "still drawn well after three seconds");

  const notice = await raiseInformation();
  await notice.click();
  await waitUntilNoneDrawn(1500, "a click did not close it");
});

test("a notice dragged aside goes away", async () => {
  const notice = await raiseInformation();
  await app.driver.actions().move({ origin: notice }).press().move({ origin: notice, x: -300, y: 0, duration: 300 }).release().perform();
  await waitUntilNoneDrawn(1500, "still drawn after the drag");
});

test("the pointer over a notice holds it; leaving lets it run out", async () => {
  const notice = await raiseInformation();
  await app.driver.actions().move({ origin: notice }).perform();
  await app.driver.sleep(4500);
  assert.equal(await drawnCount(), 1, "closed while hovered");
  await app.driver.actions().move({ origin: await editorInput(app) }).perform();
  await waitUntilNoneDrawn(5000, "stayed after the pointer left");
});

test("a notice waits while the window has lost the focus to a dialog", async () => {
  await raiseInformation();
  await pressInEditor(app, Key.CONTROL, "o");
  let dialog = "";
  await app.driver.wait(async () => (dialog = app.findWindow("^Open$").split("\n")[0]) !== "", 30000, "no open dialog");
  // Without a window manager the test hands the focus over, as one would.
  execFileSync("xdotool", ["windowfocus", "--sync", dialog]);
  await app.driver.sleep(4500);
  assert.equal(await drawnCount(), 1, "closed while the window had no focus");
  app.pressKeys("Escape");
  await app.driver.wait(async () => app.findWindow("^Open$") === "", 30000, "open dialog stayed");
  execFileSync("xdotool", ["windowfocus", "--sync", app.mainWindow()]);
  await waitUntilNoneDrawn(6000, "stayed after the focus came back");
});
