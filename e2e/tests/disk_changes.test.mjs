// A file another program changes or deletes while it is open: Save asks in a native dialog
// before it writes, and does what the user chooses.
import assert from "node:assert/strict";
import { existsSync, mkdtempSync, readFileSync, rmSync, unlinkSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { Key } from "selenium-webdriver";

import { pressInEditor, waitForEditorText } from "../lib/editor.mjs";
import { launch } from "../lib/program.mjs";

const DIALOG = "^File changed on disk$";
let app;
let folder;
let file;
before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), "vellumtide-disk-"));
  file = path.join(folder, "data.json");
  writeFileSync(file, '{"a": 1}');
  app = await launch([file]);
  await waitForEditorText(app, '{"a": 1}');
});
after(async () => {
  await app.quit();
  rmSync(folder, { recursive: true, force: true });
});

async function saveAndWaitForTheQuestion() {
  await pressInEditor(app, Key.CONTROL, "s");
  await app.driver.wait(async () => app.findWindow(DIALOG) !== "", 20000).catch(() => assert.fail("no dialog about the changed file"));
}

async function answer(keys) {
  app.pressKeys(keys);
  await app.driver.wait(async () => app.findWindow(DIALOG) === "", 10000).catch(() => assert.fail("the dialog stayed"));
}

test("a file changed on disk is not overwritten until the user says so", async () => {
  writeFileSync(file, '{"theirs": true}');
  await saveAndWaitForTheQuestion();
  await answer("Escape");
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.equal(readFileSync(file, "utf8"), '{"theirs": true}', "cancel wrote the file");

  await saveAndWaitForTheQuestion();
  await answer("alt+o");
  await app.driver.wait(() => readFileSync(file, "utf8") === '{"a": 1}', 10000).catch(() => assert.fail(`saved ${readFileSync(file, "utf8")}`));
});

test("a file deleted on disk is saved again only when the user says so", async () => {
  unlinkSync(file);
  await saveAndWaitForTheQuestion();
  await answer("alt+s");
  await app.driver.wait(() => existsSync(file) && readFileSync(file, "utf8") === '{"a": 1}', 10000).catch(() => assert.fail("not saved again"));
});
