// The web process that draws the interface dies (here: killed); the text lives on in the host,
// so the view is loaded again and the workspace comes back with its unsaved text and file.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";

import { Key } from "selenium-webdriver";

import { pressInEditor, typeAtCaret, waitForEditorText } from "../lib/editor.mjs";
import { descendants, processName, programProcess } from "../lib/processes.mjs";
import { launch } from "../lib/program.mjs";

function webProcesses() {
  return descendants(programProcess()).filter((pid) => processName(pid).startsWith("WebKitWebProces"));
}

test("a killed web process comes back with the workspace's unsaved text and file", async () => {
  const folder = mkdtempSync(path.join(tmpdir(), "vellumtide-crash-"));
  const file = path.join(folder, "data.json");
  writeFileSync(file, '{"a": 1}');
  const app = await launch([file]);
  try {
    await waitForEditorText(app, '{"a": 1}');
    await pressInEditor(app, Key.CONTROL, Key.END);
    await typeAtCaret(app, " ");
    await waitForEditorText(app, '{"a": 1} ');
    await new Promise((resolve) => setTimeout(resolve, 500));  // the edit reaches the host

    const program = programProcess();
    const before = webProcesses();
    assert.ok(before.length > 0, "no web process found");
    for (const pid of before) process.kill(Number(pid), "SIGKILL");

    // WebDriver ends its session with the page, so from here on the program is driven and
    // read as a user would: its window and menu, and the file on disk. File → Save writes
    // the edited text to its file only once the workspace is back with both.
    await app.driver.wait(() => webProcesses().some((pid) => !before.includes(pid)), 30000)
      .catch(() => assert.fail("no new web process"));
    const deadline = Date.now() + 60000;
    while (readFileSync(file, "utf8") !== '{"a": 1} ' && Date.now() < deadline) {
      if (app.windowTitle() === "Vellumtide — data.json") app.chooseMenuItem("File", "Save");
      await new Promise((resolve) => setTimeout(resolve, 2000));
    }
    assert.equal(readFileSync(file, "utf8"), '{"a": 1} ', "the edited text did not come back with its file");
    assert.ok(descendants(program).length > 0, "the program ended");
  } finally {
    await app.quit().catch(() => {});
    const program = programProcess();
    if (program) process.kill(Number(program), "SIGTERM");
    rmSync(folder, { recursive: true, force: true });
  }
});
