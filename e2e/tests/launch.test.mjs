import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";

import { Key } from "selenium-webdriver";

import { editorInput, editorText, pressInEditor, typeAtCaret, waitForEditorText } from "../lib/editor.mjs";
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

    await pressInEditor(app, Key.CONTROL, Key.END);
    await typeAtCaret(app, " ");
    app.chooseMenuItem("File", "Save");
    await app.driver.wait(() => readFileSync(file, "utf8") === '{"a": 1} ', 30000).catch(() => assert.fail(`saved ${JSON.stringify(readFileSync(file, "utf8"))}`));
  } finally {
    await app.quit();
    rmSync(folder, { recursive: true, force: true });
  }
});

// A launch file that cannot be read is reported as a file chosen in the Open dialog is, and
// the workspace stays empty. An argument with the json extension qualifies even when missing.
for (const [name, make, message] of [
  ["missing.JSON", () => "missing.JSON", "No such file or directory (os error 2)"],
  ["a folder", (folder) => {
    const dir = path.join(folder, "dir.json");
    mkdirSync(dir);
    return dir;
  }, "Is a directory (os error 21)"],
]) {
  test(`a launch file that cannot be opened (${name}) shows the error and leaves the workspace empty`, async () => {
    const folder = mkdtempSync(path.join(tmpdir(), "vellumtide-launch-"));
    const launchFile = make(folder);
    const app = await launch(["--verbose", launchFile, "other.json"]);
    try {
      assert.deepEqual(await app.command("get_launch_file_path"), { id: 1, ok: true, result: launchFile });
      // A notice still sliding in may read as empty.
      const notice = await app.find(".Toastify__toast--error");
      let shown = "";
      await app.driver.wait(async () => (shown = await notice.getText()) === message, 5000).catch(() => assert.equal(shown, message));
      assert.equal(app.windowTitle(), "Vellumtide — Untitled");
      await editorInput(app);
      assert.equal(await editorText(app), "");
    } finally {
      await app.quit();
      rmSync(folder, { recursive: true, force: true });
    }
  });
}
