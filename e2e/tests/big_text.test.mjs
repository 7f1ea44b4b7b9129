import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createWriteStream, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";

import { Key } from "selenium-webdriver";

import { chooseInOpenDialog, nameInSaveDialog } from "../lib/dialogs.mjs";
import { waitForNotice } from "../lib/notices.mjs";
import { launch } from "../lib/program.mjs";

// About 70 MB of records, over the run's lowered big-text rule (e2e/run.mjs), one needle in
// the last records.
async function writeRecords(file, records) {
  const out = createWriteStream(file);
  out.write("[\n");
  for (let i = 0; i < records; i += 1) {
    const name = i === records - 3 ? "NEEDLE-Zoë" : `Zoë ${i}`;
    const record = JSON.stringify({ id: i, name, tags: ["alpha", "beta"], score: i * 0.5 });
    if (!out.write(`  ${record}${i + 1 < records ? "," : ""}\n`)) await new Promise((resolve) => out.once("drain", resolve));
  }
  out.write("]");
  await new Promise((resolve) => out.end(resolve));
}

async function waitForRootListed(app) {
  await app.driver.wait(
    async () => (await app.driver.executeScript("return document.querySelectorAll('[data-path=\"$[0]\"]').length")) > 0,
    120000,
    "the tree never listed the root's members",
  );
}

// The label of the progress a view shows while it waits for the parse, once one is shown.
async function waitingProgress(app) {
  let label = "";
  await app.driver.wait(
    async () => (label = await app.driver.executeScript("return document.querySelector('[data-testid=view-waiting] .work-progress__label')?.textContent ?? ''")) !== "",
    30000,
    "no view waited for the parse",
  );
  return label;
}

async function lineNumbers(app) {
  return app.driver.executeScript("return [...document.querySelectorAll('.big-text__line')].map((l) => Number(l.dataset.line))");
}

test("a big file opens in the big-text view: end reached, gone to a line, found, its tree listed, queried, saved unchanged, exported", async () => {
  const folder = mkdtempSync(path.join(tmpdir(), "vellumtide-big-"));
  const file = path.join(folder, "big.json");
  const saved = path.join(folder, "saved.json");
  const exported = path.join(folder, "exported.yaml");
  const records = 900_000;
  await writeRecords(file, records);
  assert.ok(statSync(file).size > 64 << 20);
  const app = await launch([file]);
  try {
    // The code editor is never started for it: its start would stall the window while the
    // file is read.
    await app.driver.executeScript(`
      const editor = () => document.querySelector(".monaco-editor, .json-editor--fallback") !== null;
      window.__editorSeen = editor();
      new MutationObserver(() => { window.__editorSeen ||= editor(); }).observe(document.body, { subtree: true, childList: true });`);
    await app.find("[data-testid=big-text]");
    assert.equal(await app.driver.executeScript("return window.__editorSeen"), false, "the code editor was started for a big launch file");
    await (await app.find("#tour-tab-tree")).click();
    await waitForRootListed(app);
    await (await app.find("#tour-tab-text")).click();
    // Read afresh each time: the view may be drawn again while the launch settles.
    const notice = () => app.driver.executeScript("return document.querySelector('.big-text__notice')?.textContent ?? ''");
    await app.driver.wait(async () => /shown read-only/.test(await notice()), 30000, "no read-only notice");
    await app.driver.wait(async () => (await lineNumbers(app))[0] === 1, 30000, "first lines not drawn");

    const body = await app.find(".big-text__body");
    await body.click();
    await body.sendKeys(Key.chord(Key.CONTROL, Key.END));
    const lastLine = records + 2;
    await app.driver.wait(async () => (await lineNumbers(app)).includes(lastLine), 10000, "the last line not drawn");
    const last = await app.driver.executeScript(`return document.querySelector('.big-text__line[data-line="${lastLine}"]').textContent`);
    assert.equal(last, `${lastLine}]`);

    // Go to line: a number that names no line is explained and the dialog stays; Escape
    // leaves; Enter goes there.
    await body.sendKeys(Key.chord(Key.CONTROL, "g"));
    const lineField = await app.find("[role=dialog] input");
    assert.equal(await (await app.find("[role=dialog] h2")).getText(), "Go to line");
    assert.equal(await (await app.find("[role=dialog] label")).getText(), `Line number (1 to ${lastLine})`);
    await lineField.sendKeys(String(lastLine + 1), Key.ENTER);
    const problem = await app.find("[role=dialog] [role=alert]");
    await app.driver.wait(async () => (await problem.getText()) === `Enter a line number from 1 to ${lastLine}.`, 5000, "no reason given");
    assert.equal(await lineField.getAttribute("aria-invalid"), "true");
    await lineField.sendKeys(Key.ESCAPE);
    await app.driver.wait(async () => (await app.driver.findElements({ css: "[role=dialog]" })).length === 0, 5000, "Escape left it open");
    await body.sendKeys(Key.chord(Key.CONTROL, "g"));
    const middle = Math.floor(lastLine / 2);
    await (await app.find("[role=dialog] input")).sendKeys(String(middle), Key.ENTER);
    await app.driver.wait(async () => (await lineNumbers(app))[0] === middle, 10000, "Go to line did not go there");
    assert.equal((await app.driver.findElements({ css: "[role=dialog]" })).length, 0);

    await body.sendKeys(Key.chord(Key.CONTROL, Key.HOME));
    await app.driver.wait(async () => (await lineNumbers(app))[0] === 1, 10000, "back at the start");
    const find = await app.find(".big-text__find input");
    await find.sendKeys("needle-ZOË", Key.ENTER);
    const needleLine = records - 3 + 2;
    await app.driver.wait(
      async () => app.driver.executeScript(`return document.querySelector('.big-text__line--match')?.dataset.line ?? null`).then((l) => Number(l) === needleLine),
      30000,
      "the match near the end not shown",
    );
    await app.driver.wait(async () => /^1 match$/.test(await (await app.find(".big-text__count")).getText()), 30000, "count never 1");

    // The query panel offers JSONPath on the host's parse; jq would need the text in the page.
    await (await app.find("#tour-tab-jq")).click();
    const field = await app.find("#jq-filter");
    assert.equal(await app.driver.executeScript("return document.querySelector(\"select[aria-label='Query language']\").value"), "jsonpath");
    await field.click();
    await field.sendKeys(Key.chord(Key.CONTROL, "a"));
    await field.sendKeys(`$[${records - 3}].name`);
    await field.sendKeys(Key.ENTER);
    await app.driver.wait(
      async () => (await app.driver.executeScript("return document.querySelector('.query__result')?.textContent ?? ''")).includes("NEEDLE-Zoë"),
      60000,
      "JSONPath found nothing in the big text",
    );

    app.chooseMenuItem("File", "Save As...");
    await nameInSaveDialog(app, saved);
    await app.driver.wait(() => existsSync(saved) && statSync(saved).size === statSync(file).size, 60000, "nothing saved");
    assert.ok(readFileSync(saved).equals(readFileSync(file)), "Save As wrote other bytes");

    // Export streams from the host's parse to the file: the same bytes as the CLI's export
    // written to a file (`--save`, in a folder of its own).
    await (await app.find("#tour-tab-text")).click();
    await (await app.find("#tour-btn-export")).click();
    await (await app.driver.findElement({ xpath: "//*[@role='menuitem'][normalize-space()='YAML']" })).click();
    await nameInSaveDialog(app, exported);
    const cli = path.join(path.dirname(path.resolve(process.env.VELLUMTIDE_E2E_BINARY)), "..", "cli", "vellumtide-cli");
    const cliFolder = mkdtempSync(path.join(folder, "cli-"));
    execFileSync(cli, ["export", "--to", "yaml", "--save", file], { cwd: cliFolder });
    const expected = readFileSync(path.join(cliFolder, readdirSync(cliFolder)[0]));
    await app.driver.wait(
      async () => existsSync(exported) && statSync(exported).size === expected.length && (await app.driver.findElements({ css: ".file-write" })).length === 0,
      60000,
      () => `the export was not written: ${existsSync(exported) ? statSync(exported).size : "no file"} bytes of ${expected.length}`,
    );
    assert.ok(readFileSync(exported).equals(expected), "Export wrote other bytes than the CLI's export");

    // Opened afresh, the file is parsed again (held by the run, e2e/run.mjs): the Tree tab
    // asked for meanwhile waits with the parse's progress and Cancel; a cancelled parse says
    // so and leaves the text shown; asked again, the tree waits and lists the root.
    app.chooseMenuItem("File", "Open...");
    await chooseInOpenDialog(app, saved);
    await app.waitForWindowTitle("Vellumtide — saved.json");
    await (await app.find("#tour-tab-tree")).click();
    assert.match(await waitingProgress(app), /^Parsing… [\d.]+ (bytes|kB|MB) of [\d.]+ MB \(\d+%\)$/);
    await (await app.find("[data-testid=view-waiting] .work-progress__cancel")).click();
    await waitForNotice(app, "info", "The parse was cancelled.");
    await app.driver.wait(async () => (await lineNumbers(app))[0] === 1, 30000, "the text not shown after the cancel");
    await (await app.find("#tour-tab-tree")).click();
    await waitingProgress(app);
    await waitForRootListed(app);
  } finally {
    await app.quit();
    rmSync(folder, { recursive: true, force: true });
  }
});
