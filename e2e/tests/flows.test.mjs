// The workspace's file flows as a user drives them: keys in the page, the native Open and
// Save As dialogs answered by typing, and the notifications that come out.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { Key } from "selenium-webdriver";

import { chooseInOpenDialog, waitForDialog, waitForDialogGone, xdotool } from "../lib/dialogs.mjs";
import { editorInput, editorText, pressInEditor, typeAtCaret, typeInEditor, waitForEditorText } from "../lib/editor.mjs";
import { noticesSeen, waitForNotice } from "../lib/notices.mjs";
import { withProgram } from "../lib/program.mjs";

const INVALID_WARNING = "Invalid JSON! Please check your JSON and try again. Or use the JSON Fixer to fix your JSON.";
const NESTING_WARNING = "JSON nesting exceeds 64 levels Please check your JSON and try again. Or use the JSON Fixer to fix your JSON.";

let folder;
before(() => {
  folder = mkdtempSync(path.join(tmpdir(), "vellumtide-flows-"));
});
after(() => rmSync(folder, { recursive: true, force: true }));

// Two calls: the driver holds Ctrl until the end of a call, and Ctrl+Space would
// open the editor's suggestions.
async function appendInEditor(app, text) {
  await pressInEditor(app, Key.CONTROL, Key.END);
  await typeAtCaret(app, text);
}

// Answers the Save As dialog by putting a folder in front of the proposed name, so the file
// lands under the name the program proposed.
async function acceptProposedNameIn(app, dir) {
  await waitForDialog(app, "Save As");
  xdotool("key", "Home");
  xdotool("type", "--delay", "20", `${dir}/`);
  xdotool("key", "Return");
}

async function waitForFile(app, file, expected) {
  await app.driver
    .wait(() => existsSync(file) && readFileSync(file, "utf8") === expected, 30000)
    .catch(() => assert.fail(`${file} holds ${existsSync(file) ? JSON.stringify(readFileSync(file, "utf8")) : "nothing"}, expected ${JSON.stringify(expected)}`));
}

function fresh(name) {
  return mkdtempSync(path.join(folder, `${name}-`));
}

test("invalid typing draws the structural warning once per distinct reason", async () => {
  await withProgram({}, async (app) => {
    await typeInEditor(app, "[1,"); // the editor closes the bracket: [1,]
    await waitForNotice(app, "warning", (text) => text === INVALID_WARNING);

    await typeAtCaret(app, ",,x");
    await app.driver.sleep(1500); // well past the check's pause
    assert.equal((await noticesSeen(app)).filter((n) => n.text === INVALID_WARNING).length, 1);

    await typeInEditor(app, "[".repeat(66)); // 66 nested empty arrays, closed by the editor
    await waitForNotice(app, "warning", (text) => text === NESTING_WARNING);
    await typeAtCaret(app, "[");
    await app.driver.sleep(1500);
    assert.deepEqual(
      (await noticesSeen(app)).filter((n) => n.kind === "warning").map((n) => n.text),
      [INVALID_WARNING, NESTING_WARNING],
    );
  });
});

test("a YAML file with an error leaves the open document and its file in place", async () => {
  const dir = fresh("yaml");
  const first = path.join(dir, "first.json");
  const bad = path.join(dir, "bad.yaml");
  writeFileSync(first, '{"a": 1}');
  writeFileSync(bad, "a: [1, 2\nb: {\n");
  await withProgram({ args: [first] }, async (app) => {
    await app.waitForWindowTitle("Vellumtide — first.json");
    await waitForEditorText(app, '{"a": 1}');

    await pressInEditor(app, Key.CONTROL, "o");
    await chooseInOpenDialog(app, bad);
    await waitForNotice(app, "error", (text) => / at line \d+, column \d+:/.test(text));
    assert.equal(await editorText(app), '{"a": 1}');
    assert.equal(app.windowTitle(), "Vellumtide — first.json");

    await appendInEditor(app, " ");
    await pressInEditor(app, Key.CONTROL, "s");
    await waitForFile(app, first, '{"a": 1} ');
    assert.equal(readFileSync(bad, "utf8"), "a: [1, 2\nb: {\n");
  });
});

test("data.csv opens converted under its own name, and Save writes the JSON into it", async () => {
  const dir = fresh("csv");
  const csv = path.join(dir, "data.csv");
  writeFileSync(csv, 'name,age\n"Smith, J",42\nLee\n');
  await withProgram({}, async (app) => {
    await editorInput(app);
    await pressInEditor(app, Key.CONTROL, "o");
    await chooseInOpenDialog(app, csv);
    await app.waitForWindowTitle("Vellumtide — data.csv");
    const converted = JSON.stringify([{ name: "Smith, J", age: "42" }, { name: "Lee", age: "" }], null, 2);
    await waitForEditorText(app, converted);

    await pressInEditor(app, Key.CONTROL, "s");
    await waitForFile(app, csv, converted);
  });
});

test("Save without a file asks where, proposing untitled.json, and then saves there", async () => {
  const dir = fresh("untitled");
  await withProgram({}, async (app) => {
    await typeInEditor(app, "[7");
    await waitForEditorText(app, "[7]");
    await pressInEditor(app, Key.CONTROL, "s");
    await acceptProposedNameIn(app, dir);
    await waitForDialogGone(app, "Save As");
    await waitForFile(app, path.join(dir, "untitled.json"), "[7]");
    await app.waitForWindowTitle("Vellumtide — untitled.json");

    // The file is now the current one: Save writes there without asking.
    await appendInEditor(app, " ");
    await pressInEditor(app, Key.CONTROL, "s");
    await waitForFile(app, path.join(dir, "untitled.json"), "[7] ");
    assert.equal(app.findWindow("^Save As$"), "");
  });
});

async function chooseExport(app, format) {
  if ((await app.driver.findElements({ css: "[role=menu]" })).length === 0) await (await app.find("#tour-btn-export")).click();
  await (await app.driver.findElement({ xpath: `//*[@role='menuitem'][normalize-space()='${format}']` })).click();
}

test("Export of an empty editor warns, a failing writer shows its message, and the menu stays open", async () => {
  await withProgram({}, async (app) => {
    await editorInput(app);
    await chooseExport(app, "YAML");
    await waitForNotice(app, "warning", (text) => text === "No JSON content to export");
    assert.equal((await app.driver.findElements({ css: "[role=menu]" })).length, 1);

    // The notices sit over the menu's corner: let the warning and the check's one run out.
    await typeInEditor(app, "[1,");
    await waitForNotice(app, "warning", (text) => text === INVALID_WARNING);
    // Counted in the page: toasts leaving while WebDriver lists them would be stale handles.
    await app.driver.wait(() => app.driver.executeScript("return document.querySelectorAll('.Toastify__toast').length === 0"), 10000);
    await chooseExport(app, "CSV");
    await waitForNotice(app, "error", (text) => text === "Unable to convert JSON to CSV");
    assert.equal((await app.driver.findElements({ css: "[role=menu]" })).length, 1);
    assert.equal(app.findWindow("^Save As$"), "");
  });
});

test("Export as YAML proposes export-<UTC date>.yaml, writes YAML and asks before replacing", async () => {
  const dir = fresh("export");
  const source = path.join(dir, "source.json");
  writeFileSync(source, '{"name": "Ada", "tags": ["x", "y"]}');
  await withProgram({ args: [source] }, async (app) => {
    await waitForEditorText(app, '{"name": "Ada", "tags": ["x", "y"]}');
    const target = path.join(dir, `export-${new Date().toISOString().slice(0, 10)}.yaml`);

    await chooseExport(app, "YAML");
    await acceptProposedNameIn(app, dir);
    await waitForDialogGone(app, "Save As");
    await waitForFile(app, target, "name: Ada\ntags:\n  - x\n  - y");
    await app.driver.wait(async () => (await app.driver.findElements({ css: "[role=menu]" })).length === 0, 30000, "menu stayed open");
    assert.deepEqual(
      (await noticesSeen(app)).map((n) => n.text),
      [],
      "success notices are never drawn",
    );

    // A second export to the same name waits for the user to agree to replace the file.
    await typeInEditor(app, "[1");
    await chooseExport(app, "YAML");
    await acceptProposedNameIn(app, dir);
    await app.driver.sleep(1000);
    assert.equal(readFileSync(target, "utf8"), "name: Ada\ntags:\n  - x\n  - y");
    xdotool("key", "alt+r");
    await waitForFile(app, target, "- 1");
    await waitForDialogGone(app, "Save As");
  });
});

// The Import button's chooser is the page's file input; the driver hands it a file as the
// chooser would.
async function importFile(app, file) {
  await (await app.driver.findElement({ css: "input[type=file]" })).sendKeys(file);
}

async function performanceOn(app) {
  return (await (await app.find("#tour-btn-performance")).getAttribute("aria-pressed")) === "true";
}

test("Import refuses files over 200 MB, loads raw text when conversion fails, reads bytes as UTF-8, and turns performance mode on for large plain files", async () => {
  const dir = fresh("import");
  const badYaml = path.join(dir, "bad.yaml");
  writeFileSync(badYaml, "a: [1, 2\nb: {\n");
  const bytes = path.join(dir, "bytes.json");
  writeFileSync(bytes, Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from('["caf'), Buffer.from([0xe9]), Buffer.from('"]')]));
  const row = `{"id": 123456, "name": "a fairly ordinary row of text"},\n`;
  const rows = Math.ceil(6 * 1048576 / row.length);
  const bigJson = path.join(dir, "big.json");
  writeFileSync(bigJson, `[\n${row.repeat(rows)}{}]`);
  const bigCsv = path.join(dir, "big.csv");
  writeFileSync(bigCsv, "id,name\n" + "123456,a fairly ordinary row of text that is long enough\n".repeat(rows));

  const huge = path.join(dir, "huge.json");
  execFileSync("truncate", ["-s", String(210 * 1048576), huge]); // sparse: no disk is spent

  await withProgram({}, async (app) => {
    await editorInput(app);
    await importFile(app, huge);
    await waitForNotice(app, "error", (text) => text === "File is too large. The limit is 200 MB; this file is 210.00 MB.");
    assert.equal(await editorText(app), "");

    await importFile(app, badYaml);
    await waitForNotice(app, "error", (text) => text.startsWith("YAML: did not find expected") && text.includes(" at line 2, column "));
    await waitForEditorText(app, "a: [1, 2\nb: {\n");

    await importFile(app, bytes);
    await waitForEditorText(app, '["caf\uFFFD"]'); // the byte-order mark dropped, the stray byte replaced

    await (await app.find("#tour-btn-performance")).click();
    assert.equal(await performanceOn(app), false);
    await importFile(app, bigCsv);
    await app.driver.wait(async () => (await editorText(app)).startsWith("[\n  {"), 60000, "the CSV was not converted");
    assert.equal(await performanceOn(app), false, "a converted file leaves performance mode alone");

    await importFile(app, bigJson);
    await waitForNotice(app, "info", (text) => text === "Performance mode enabled for large file");
    // The notice and the toolbar's button are drawn by separate renders.
    await app.driver.wait(() => performanceOn(app), 5000, "performance mode stayed off");
    assert.equal((await noticesSeen(app)).filter((n) => n.kind === "info").length, 1);
  });
});
