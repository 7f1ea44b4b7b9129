import assert from "node:assert/strict";
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";

import { Key } from "selenium-webdriver";

import { editorText, pressInEditor, typeAtCaret, waitForEditorText } from "../lib/editor.mjs";
import { launch, launchFile, programKeepingUnsavedText, UNSAVED_TEXTS } from "../lib/program.mjs";

const NOTICE = ".Toastify__toast";

function keptTexts() {
  return existsSync(UNSAVED_TEXTS) ? readdirSync(UNSAVED_TEXTS).filter((name) => !name.startsWith(".")) : [];
}

// Types at the end of the text, waits until the journal has had time to reach the disk
// (flushed within 250 ms of a change), then kills the program as a crash would. Returns the
// text as typed.
async function typeThenKill(app, typed) {
  await pressInEditor(app, Key.CONTROL, Key.END);
  await typeAtCaret(app, typed);
  await app.driver.wait(async () => (await editorText(app)).includes(typed), 10000);
  const text = await editorText(app);
  await app.driver.wait(() => programKeepingUnsavedText() !== null, 10000, "no journal written");
  await new Promise((resolve) => setTimeout(resolve, 1000));
  process.kill(programKeepingUnsavedText(), "SIGKILL");
  await Promise.race([app.quit().catch(() => {}), new Promise((resolve) => setTimeout(resolve, 5000))]);
  return text;
}

async function noticeWith(app, words) {
  return app.driver.wait(async () => {
    for (const notice of await app.driver.findElements({ css: NOTICE })) {
      if ((await notice.getText().catch(() => "")).includes(words)) return notice;
    }
    return null;
  }, 20000, `no notice with "${words}"`);
}

async function chooseInNotice(notice, label) {
  for (const button of await notice.findElements({ css: ".notice__action" })) {
    if ((await button.getText()) === label) return button.click();
  }
  assert.fail(`no ${label} button`);
}

test("text typed before a kill comes back on the next start with its file name, and Discard drops it", async () => {
  const { folder, file } = launchFile('{"a": 1}', "data.json");
  let app = await launch([file]);
  try {
    await waitForEditorText(app, '{"a": 1}');
    const typed = await typeThenKill(app, " 42");
    writeFileSync(file, '{"b": 2}'); // changed by another program meanwhile

    app = await launch([], { keepUnsaved: true });
    await waitForEditorText(app, typed, "restored text");
    await app.waitForWindowTitle("Vellumtide — data.json (unsaved)");
    const notice = await noticeWith(app, "Restored unsaved changes to data.json from");
    assert.match(await notice.getText(), /data\.json has changed on disk since\./);
    await chooseInNotice(notice, "Discard");
    await waitForEditorText(app, "", "discarded text");
    await app.waitForWindowTitle("Vellumtide — Untitled");
    await app.driver.wait(() => keptTexts().length === 0, 10000, "the discarded text stayed on disk");
  } finally {
    await app.quit().catch(() => {});
    rmSync(folder, { recursive: true, force: true });
  }
});

test("with a launch file the kept text is offered: Discard removes it, Restore brings it back, a save then leaves nothing", async () => {
  const { folder, file } = launchFile('{"a": 1}', "data.json");
  let app = await launch([file]);
  try {
    await waitForEditorText(app, '{"a": 1}');
    await typeThenKill(app, " 7");

    // Discard: the launch file stays, the kept text goes.
    app = await launch([file], { keepUnsaved: true });
    await waitForEditorText(app, '{"a": 1}');
    await chooseInNotice(await noticeWith(app, "Unsaved changes to data.json from"), "Discard");
    await app.driver.wait(() => keptTexts().length === 0, 10000, "the discarded text stayed on disk");
    await app.quit();

    app = await launch([file]);
    await waitForEditorText(app, '{"a": 1}');
    const typed = await typeThenKill(app, " 9");

    // Restore: the kept text replaces the launch file's, marked unsaved; saved, it ends.
    app = await launch([file], { keepUnsaved: true });
    await waitForEditorText(app, '{"a": 1}');
    await chooseInNotice(await noticeWith(app, "Unsaved changes to data.json from"), "Restore");
    await waitForEditorText(app, typed, "restored text");
    await app.waitForWindowTitle("Vellumtide — data.json (unsaved)");
    await pressInEditor(app, Key.CONTROL, "s");
    await app.driver.wait(() => readFileSync(file, "utf8") === typed, 20000, "not saved");
    await app.waitForWindowTitle("Vellumtide — data.json");
    await app.driver.wait(() => keptTexts().length === 0, 10000, "the saved text stayed kept");
    await app.quit();

    app = await launch([], { keepUnsaved: true });
    await app.waitForWindowTitle("Vellumtide — Untitled");
    await new Promise((resolve) => setTimeout(resolve, 2000));
    assert.equal(await editorText(app), "");
    assert.equal((await app.driver.findElements({ css: NOTICE })).length, 0);
  } finally {
    await app.quit().catch(() => {});
    rmSync(folder, { recursive: true, force: true });
  }
});

test("leaving the viewer for a tool page and coming back keeps the text, its file and its unsaved mark", async () => {
  const { folder, file } = launchFile('{"a": 1}', "data.json");
  const app = await launch([file]);
  try {
    await waitForEditorText(app, '{"a": 1}');
    await pressInEditor(app, Key.CONTROL, Key.END);
    await typeAtCaret(app, " 5");
    await app.driver.wait(async () => (await editorText(app)).includes(" 5"), 10000);
    const typed = await editorText(app);
    await (await app.find("#tour-nav-diff")).click();
    await app.waitForPath("/json-diff");
    await (await app.find("#tour-nav-viewer")).click();
    await app.waitForPath("/");
    await waitForEditorText(app, typed, "text after coming back");
    await app.waitForWindowTitle("Vellumtide — data.json");
    // Saved from the kept workspace, the file gets the text typed before leaving.
    await pressInEditor(app, Key.CONTROL, "s");
    await app.driver.wait(() => readFileSync(file, "utf8") === typed, 20000, "not saved");
  } finally {
    await app.quit();
    rmSync(folder, { recursive: true, force: true });
  }
});

test("a folder where unsaved texts cannot be kept gives one warning, and typing and saving work on", async () => {
  const { folder, file } = launchFile('{"a": 1}', "data.json");
  rmSync(UNSAVED_TEXTS, { recursive: true, force: true });
  mkdirSync(path.dirname(UNSAVED_TEXTS), { recursive: true });
  writeFileSync(UNSAVED_TEXTS, ""); // a file where the folder should be
  const app = await launch([file], { keepUnsaved: true });
  try {
    await waitForEditorText(app, '{"a": 1}');
    const warning = await noticeWith(app, "Unsaved changes cannot be kept:");
    assert.match(await warning.getAttribute("class"), /Toastify__toast--warning/);
    await pressInEditor(app, Key.CONTROL, Key.END);
    await typeAtCaret(app, " 3");
    await app.driver.wait(async () => (await editorText(app)).includes(" 3"), 10000);
    const typed = await editorText(app);
    await pressInEditor(app, Key.CONTROL, "s");
    await app.driver.wait(() => readFileSync(file, "utf8") === typed, 20000, "not saved");
    const warnings = await app.driver.executeScript(
      `return [...document.querySelectorAll(".Toastify__toast")].filter((n) => n.textContent.includes("cannot be kept")).length`,
    );
    assert.equal(warnings, 1);
  } finally {
    await app.quit();
    rmSync(UNSAVED_TEXTS, { force: true });
    rmSync(folder, { recursive: true, force: true });
  }
});
