import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";

import { Key } from "selenium-webdriver";

import { editorInput, editorText, waitForEditorText } from "../lib/editor.mjs";
import { launch } from "../lib/program.mjs";

test("the launch file opens on the viewer, and File → Save writes the edit back", async () => {
  const folder = mkdtempSync(path.join(tmpdir(), "vellumtide-launch-"));
  const file = path.join(folder, "data.json");
  writeFileSync(file, '{"a": 1}');
  const app = await launch(["--flag", folder, file]);
  try {
    assert.deepEqual(await app.command("get_launch_file_path"), { id: 1, ok: true, result: file });
    await app.waitForWindowTitle("Vellumtide — data.json");
    await waitForEditorText(app, '{"a": 1}');

    await (await editorInput(app)).sendKeys(Key.chord(Key.CONTROL, Key.END));
    await (await editorInput(app)).sendKeys(" ");
    app.chooseMenuItem("File", "Save");
    await app.driver.wait(() => readFileSync(file, "utf8") === '{"a": 1} ', 30000).catch(() => assert.fail(`saved ${JSON.stringify(readFileSync(file, "utf8"))}`));
  } finally {
    await app.quit();
    rmSync(folder, { recursive: true, force: true });
  }
});

test("an argument with the json extension is the launch file even when it does not exist", async () => {
  const app = await launch(["--verbose", "missing.JSON", "other.json"]);
  try {
    assert.deepEqual(await app.command("get_launch_file_path"), { id: 1, ok: true, result: "missing.JSON" });
    await app.waitForWindowTitle("Vellumtide — Untitled");
    await editorInput(app);
    assert.equal(await editorText(app), "");
  } finally {
    await app.quit();
  }
});
