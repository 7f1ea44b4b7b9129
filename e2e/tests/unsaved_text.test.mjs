import assert from "node:assert/strict";
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";

import { Key } from "selenium-webdriver";

import { editorText, pressInEditor, typeAtCaret, waitForEditorText } from "../lib/editor.mjs";
import { launch, launchFile, programKeepingUnsavedText, UNSAVED_TEXTS } from "../lib/program.mjs";
import { programProcess } from "../lib/processes.mjs";

const NOTICE = ".Toastify__toast";
const UNREADABLE = "An unsaved text could not be read";
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function keptTexts() {
  return existsSync(UNSAVED_TEXTS) ? readdirSync(UNSAVED_TEXTS).filter((name) => !name.startsWith(".")) : [];
}

// Kills the program as a crash would, and lets its driver go.
async function kill(app, pid) {
  process.kill(pid, "SIGKILL");
  await Promise.race([app.quit().catch(() => {}), pause(5000)]);
}

// Launches with `file`, types at the end of its text, waits until the journal has had time
// to reach the disk (flushed within 250 ms of a change), then kills the program. Returns the
// text as typed.
async function typedThenKilled(file, typed) {
  const app = await launch([file]);
  await waitForEditorText(app, '{"a": 1}');
  await pressInEditor(app, Key.CONTROL, Key.END);
  await typeAtCaret(app, typed);
  await app.driver.wait(async () => (await editorText(app)).includes(typed), 10000);
  const text = await editorText(app);
  await app.driver.wait(() => programKeepingUnsavedText() !== null, 10000, "no journal written");
  await pause(1000);
  await kill(app, programKeepingUnsavedText());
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

async function noticesWith(app, words) {
  return app.driver.executeScript(
    `return [...document.querySelectorAll(arguments[0])].filter((n) => n.textContent.includes(arguments[1])).length`,
    NOTICE,
    words,
  );
}

async function chooseInNotice(notice, label) {
  for (const button of await notice.findElements({ css: ".notice__action" })) {
    if ((await button.getText()) === label) return button.click();
  }
  assert.fail(`no ${label} button`);
}

test("text typed before a kill comes back on the next start with its file name, and Discard drops it", async () => {
  const { folder, file } = launchFile('{"a": 1}', "data.json");
  let app;
  try {
    const typed = await typedThenKilled(file, " 42");
    writeFileSync(file, '{"b": 2}'); // changed by another program meanwhile

    app = await launch([], { keepUnsaved: true });
    await waitForEditorText(app, typed, "restored text");
    await app.waitForWindowTitle("Vellumtide — data.json");
    const notice = await noticeWith(app, "Restored unsaved changes to data.json from");
    assert.match(await notice.getText(), /data\.json has changed on disk since\./);
    await chooseInNotice(notice, "Discard");
    await waitForEditorText(app, "", "discarded text");
    await app.waitForWindowTitle("Vellumtide — Untitled");
    await app.driver.wait(() => keptTexts().length === 0, 10000, "the discarded text stayed on disk");
  } finally {
    await app?.quit().catch(() => {});
    rmSync(folder, { recursive: true, force: true });
  }
});

test("with a launch file the kept text is offered: Discard removes it, Restore brings it back, a save then a kill leaves nothing", async () => {
  const { folder, file } = launchFile('{"a": 1}', "data.json");
  let app;
  try {
    await typedThenKilled(file, " 7");
    // Discard: the launch file stays, the kept text goes.
    app = await launch([file], { keepUnsaved: true });
    await waitForEditorText(app, '{"a": 1}');
    await chooseInNotice(await noticeWith(app, "Unsaved changes to data.json from"), "Discard");
    await app.driver.wait(() => keptTexts().length === 0, 10000, "the discarded text stayed on disk");
    await app.quit();

    const typed = await typedThenKilled(file, " 9");
    // Restore, typing at once: the keys find the editor read-only until the kept text is in,
    // or land in the kept text; the host's copy follows the editor either way.
    app = await launch([file], { keepUnsaved: true });
    await waitForEditorText(app, '{"a": 1}');
    await chooseInNotice(await noticeWith(app, "Unsaved changes to data.json from"), "Restore");
    await pressInEditor(app, Key.CONTROL, Key.END);
    await typeAtCaret(app, "0");
    await app.driver.wait(async () => [typed, `${typed}0`, `0${typed}`].includes(await editorText(app)), 20000, "restored text");
    await app.waitForWindowTitle("Vellumtide — data.json");
    const shown = await editorText(app);
    await pressInEditor(app, Key.CONTROL, "s");
    await app.driver.wait(() => readFileSync(file, "utf8") === shown, 20000, "not saved as shown");
    await app.driver.wait(() => keptTexts().length === 0, 10000, "the saved text stayed kept");
    await kill(app, programProcess());

    app = await launch([file], { keepUnsaved: true });
    await waitForEditorText(app, shown);
    await pause(2000);
    assert.equal(await noticesWith(app, "Unsaved changes"), 0, "a saved text was offered");
    await app.quit();
    app = await launch([], { keepUnsaved: true });
    await app.waitForWindowTitle("Vellumtide — Untitled");
    await pause(2000);
    assert.equal(await editorText(app), "");
    assert.equal((await app.driver.findElements({ css: NOTICE })).length, 0);
  } finally {
    await app?.quit().catch(() => {});
    rmSync(folder, { recursive: true, force: true });
  }
});

test("coming back from a tool page keeps the text and its file, and keys typed at once never knock the host's copy out of step", async () => {
  // Big enough that the editor takes a moment to get it back.
  const rows = Array.from({ length: 40000 }, (_, i) => `  {"n": ${i}}`).join(",\n");
  const { folder, file } = launchFile(`[\n${rows}\n]`, "data.json");
  const app = await launch([file]);
  try {
    await app.driver.wait(async () => (await editorText(app)).startsWith('[\n  {"n": 0},'), 30000, "opened text");
    await pressInEditor(app, Key.CONTROL, Key.END);
    await typeAtCaret(app, " ");
    await app.driver.wait(() => programKeepingUnsavedText() !== null, 10000, "no journal written");
    await (await app.find("#tour-nav-diff")).click();
    await app.waitForPath("/json-diff");
    await (await app.find("#tour-nav-viewer")).click();
    await typeAtCaret(app, "Z");
    await app.driver.wait(async () => /^Z?\[/.test(await editorText(app)), 30000, "text after coming back");
    await app.waitForWindowTitle("Vellumtide — data.json");
    // No whole text reached the host meanwhile: the kept text's journal is the one it began.
    const [kept] = keptTexts();
    assert.deepEqual(readdirSync(path.join(UNSAVED_TEXTS, kept)).filter((name) => name.startsWith("snapshot-")), ["snapshot-1"]);
    await pressInEditor(app, Key.CONTROL, Key.END);
    await typeAtCaret(app, "5");
    await pressInEditor(app, Key.CONTROL, "s");
    const before = `[\n${rows}\n] 5`;
    await app.driver.wait(() => [before, `Z${before}`].includes(readFileSync(file, "utf8")), 20000, "not saved as typed");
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
    assert.equal(await noticesWith(app, "cannot be kept"), 1);
  } finally {
    await app.quit();
    rmSync(UNSAVED_TEXTS, { force: true });
    rmSync(folder, { recursive: true, force: true });
  }
});

test("a damaged kept text is left on disk with a warning, never shown as text", async () => {
  rmSync(UNSAVED_TEXTS, { recursive: true, force: true });
  const damaged = path.join(UNSAVED_TEXTS, "1-1-0");
  mkdirSync(damaged, { recursive: true });
  writeFileSync(path.join(damaged, "snapshot-1"), "not a journal");
  const app = await launch([], { keepUnsaved: true });
  try {
    const warning = await noticeWith(app, UNREADABLE);
    assert.match(await warning.getAttribute("class"), /Toastify__toast--warning/);
    assert.equal(await editorText(app), "");
    await app.waitForWindowTitle("Vellumtide — Untitled");
    assert.ok(existsSync(path.join(damaged, "snapshot-1")), "the damaged text was removed");
  } finally {
    await app.quit();
    rmSync(UNSAVED_TEXTS, { recursive: true, force: true });
  }
});
