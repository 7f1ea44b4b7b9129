import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";

import { execFileSync } from "node:child_process";

import { Key } from "selenium-webdriver";

import { ORIGIN, launch, withProgram } from "../lib/program.mjs";
import { waitFor } from "../lib/waits.mjs";

// The tool pages' editors, found by the title of their panel.
function editorOf(title) {
  return `section[aria-label="${title}"] .monaco-editor`;
}

async function typeInto(app, title, text) {
  const input = await app.find(`${editorOf(title)} textarea`);
  await input.sendKeys(Key.chord(Key.CONTROL, "a"), Key.DELETE);
  if (text !== "") await input.sendKeys(text);
}

// The drawn lines of a panel's editor, spaces as typed.
function panelText(app, title) {
  return app.driver.executeScript(
    `const lines = [...document.querySelectorAll(arguments[0] + " .view-line")];
     lines.sort((a, b) => parseFloat(a.style.top) - parseFloat(b.style.top));
     return lines.map((line) => line.textContent.replace(/\\u00a0/g, " ")).join("\\n");`,
    editorOf(title),
  );
}

function texts(app, css) {
  return app.driver.executeScript(`return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent)`, css);
}

// Records the page's calls to the host from here on (method, parameter names, length of the
// text beside the envelope), to check that an action sends no text the host already holds.
async function recordCalls(app) {
  await app.driver.executeScript(`
    window.__calls = [];
    const handler = Object.getPrototypeOf(window.webkit.messageHandlers.vellumtide);
    if (handler.__recorded) return;
    const post = handler.postMessage;
    handler.postMessage = function (message) {
      const { method, params } = JSON.parse(message.envelope);
      window.__calls?.push({ method, params: Object.keys(params), body: message.body?.length ?? 0 });
      return post.call(this, message);
    };
    handler.__recorded = true;`);
}

// The recorded calls since the last look, emptied.
function takeCalls(app) {
  return app.driver.executeScript("return window.__calls.splice(0)");
}

// An action's own call names no text and carries none beside it (an import only the file's
// text), and no whole text of an editor follows it to the host.
async function assertActionSentNoText(app, method, fileBytes = 0) {
  const calls = await takeCalls(app);
  const own = calls.filter((c) => c.method === method);
  assert.equal(own.length, 1, `${method} called once: ${JSON.stringify(calls)}`);
  assert.ok(!own[0].params.includes("text"), `${method} names no text: ${JSON.stringify(own[0])}`);
  assert.equal(own[0].body, fileBytes, `${method} carries ${fileBytes ? "only the file" : "no text"}`);
  const whole = calls.filter((c) => c.method !== method && (c.body > 0 || c.params.includes("text")));
  assert.deepEqual(whole, [], `no whole text follows ${method}`);
}

async function clickText(app, css, text) {
  const find = () => app.driver.executeScript(
    `return [...document.querySelectorAll(arguments[0])].find((e) => e.textContent.trim() === arguments[1]) ?? null`, css, text);
  const element = await app.driver.wait(find, 30000, `no ${css} reading ${text}`);
  await element.click();
}

test("the diff lists the differences of two edited panels in order, and Swap turns them round", async () => {
  await withProgram({}, async (app) => {
    await app.driver.get(`${ORIGIN}/json-diff`);
    await waitFor(app, () => texts(app, ".diff-summary [class^=diff-summary__]"), ["No differences"], "empty panels");

    await typeInto(app, "JSON 1", '{"a":{"b":[1,2]},"c":null}');
    await typeInto(app, "JSON 2", '{"a":{"b":[1,3,4]},"c":true,"d":0}');
    await waitFor(app, () => texts(app, ".diff-summary__count"), ["4 differences found"], "summary");
    await waitFor(app, () => texts(app, ".diff-card"), [
      "a.b[1]Changed from 2 to 3",
      "a.b[2]Added: 4",
      "cAdded: true",
      "dAdded: 0",
    ], "entries");

    await recordCalls(app);
    await clickText(app, "button", "Swap");
    await waitFor(app, () => panelText(app, "JSON 1"), '{"a":{"b":[1,3,4]},"c":true,"d":0}', "left after Swap");
    await waitFor(app, () => texts(app, ".diff-card"), [
      "a.b[1]Changed from 3 to 2",
      "a.b[2]Removed: 4",
      "cRemoved: true",
      "dRemoved: 0",
    ], "entries after Swap");
    await assertActionSentNoText(app, "tools.swap");

    // A side that stops parsing hides the summary and the list until it parses again.
    await typeInto(app, "JSON 2", "[1,");
    await waitFor(app, () => texts(app, `section[aria-label="JSON 2"] .tool-editor__problem`), ["Invalid JSON"], "invalid label");
    assert.deepEqual(await texts(app, ".diff-summary, .diff-card"), []);
    await typeInto(app, "JSON 2", "1");
    await typeInto(app, "JSON 1", "2");
    await waitFor(app, () => texts(app, ".diff-card"), ["(root)Changed from 2 to 1"], "root entry");

    // A YAML file chosen for a side arrives converted.
    const folder = mkdtempSync(path.join(tmpdir(), "vellumtide-diff-"));
    try {
      writeFileSync(path.join(folder, "side.yaml"), "a: 1\n");
      await (await app.driver.findElement({ css: 'input[aria-label="JSON 1 file"]' })).sendKeys(path.join(folder, "side.yaml"));
      await waitFor(app, () => panelText(app, "JSON 1"), '{\n  "a": 1\n}', "the imported YAML");
      await assertActionSentNoText(app, "tools.import", "a: 1\n".length);
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }

    // Format rewrites the host's copy and the new text comes to the editor once.
    await typeInto(app, "JSON 2", '{"a":[1, 2]}');
    await waitFor(app, () => texts(app, ".diff-card"), ["aChanged from 1 to [1,2]"], "entry before Format");
    await takeCalls(app);
    await clickText(app, `section[aria-label="JSON 2"] button`, "Format");
    await waitFor(app, () => panelText(app, "JSON 2"), '{\n  "a": [\n    1,\n    2\n  ]\n}', "the formatted side");
    await app.driver.sleep(300);
    await assertActionSentNoText(app, "tools.format");

    // Export writes from the host's copy; the save dialog is cancelled here.
    await clickText(app, "button", "Export Left");
    await clickText(app, "[role=menuitem]", "Export as JSON");
    await app.driver.wait(async () => app.findWindow("^Save As$") !== "", 30000, "no Save As dialog");
    execFileSync("xdotool", ["windowfocus", "--sync", app.findWindow("^Save As$").split("\n")[0]]);
    execFileSync("xdotool", ["key", "Escape"]);
    await app.driver.wait(async () => app.findWindow("^Save As$") === "", 30000, "the Save As dialog stayed");
    await assertActionSentNoText(app, "tools.export");

    // Clear All empties both sides as edits of the editors: changes, never a whole text.
    await clickText(app, "button", "Clear All");
    await waitFor(app, () => texts(app, ".diff-summary [class^=diff-summary__]"), ["No differences"], "cleared panels");
    const cleared = await takeCalls(app);
    assert.deepEqual(cleared.filter((c) => c.method === "tools.diff").map((c) => [c.params.includes("changes"), c.body]), [[true, 0], [true, 0]]);
  });
});

test("on large sides the last of two quick edits wins, and the far end of a long list is fetched as it is scrolled to", async () => {
  const folder = mkdtempSync(path.join(tmpdir(), "vellumtide-diff-"));
  const sides = { "JSON 1 file": 0, "JSON 2 file": 1 };
  const app = await launch();
  try {
    await app.driver.get(`${ORIGIN}/json-diff`);
    for (const [label, v] of Object.entries(sides)) {
      const file = path.join(folder, `${v}.json`);
      writeFileSync(file, JSON.stringify(Array.from({ length: 100000 }, () => ({ v })), null, 1));
      const input = await app.find(`input[aria-label="${label}"]`);
      await app.driver.executeScript("arguments[0].hidden = false", input);
      await input.sendKeys(file);
    }
    await waitFor(app, () => texts(app, ".diff-summary__count"), ["100000 differences found"], "summary of the imports");

    // Line 3 is the first record's `  "v": 1`: its 1 becomes 0 by two keys sent at once; the
    // text in between does not parse, and its answer must not be the one that stays.
    const editor = await app.find(`${editorOf("JSON 2")} textarea`);
    await editor.sendKeys(Key.chord(Key.CONTROL, "g"));
    await app.driver.sleep(300);
    await (await app.driver.switchTo().activeElement()).sendKeys("3", Key.ENTER);
    await app.driver.sleep(300);
    await editor.sendKeys(Key.END, Key.BACK_SPACE, "0");
    await waitFor(app, () => texts(app, ".diff-summary__count"), ["99999 differences found"], "summary after the second edit");
    await app.driver.sleep(500);
    assert.deepEqual(await texts(app, ".diff-summary__count"), ["99999 differences found"]);
    assert.deepEqual(await texts(app, `section[aria-label="JSON 2"] .tool-editor__problem`), []);

    // Measured cards may move the end as they are drawn: scrolled to it again at each look.
    const atEnd = async () => {
      await app.driver.executeScript("const list = document.querySelector('.diff-list'); list.scrollTop = list.scrollHeight;");
      return (await texts(app, ".diff-card")).at(-1);
    };
    await waitFor(app, atEnd, "[99999].vChanged from 0 to 1", "last card");
  } finally {
    await app.quit();
    rmSync(folder, { recursive: true, force: true });
  }
});

test("the schema page validates, shows errors until they are fixed, generates a schema, loads the library and makes repeatable mock rows", async () => {
  const app = await launch();
  try {
    await app.driver.get(`${ORIGIN}/json-schema`);
    await waitFor(app, () => texts(app, ".schema-bar [role=status]"), ["Enter JSON and Schema to validate"], "no result yet");

    await typeInto(app, "JSON Schema", '{"type":"object","properties":{"name":{"type":"string"},"age":{"type":"integer","minimum":0}},"required":["name","id"]}');
    await typeInto(app, "JSON Data", '{"name":5,"age":-1}');
    await waitFor(app, () => texts(app, ".schema-bar [role=status]"), ["3 errors found"], "status with errors");
    await waitFor(app, () => texts(app, ".schema-error-card"), [
      'rootMissing required property "id"',
      "nameExpected type string, got number",
      "ageValue must be >= 0",
    ], "error cards");

    await typeInto(app, "JSON Data", '{"name":"x","age":1,"id":1}');
    await waitFor(app, () => texts(app, ".schema-bar [role=status]"), ["Valid JSON"], "status when fixed");
    await waitFor(app, () => texts(app, ".schema-valid-bar"), ["JSON is valid according to the schema!"], "valid bar");

    await clickText(app, ".schema-modes button", "Generate Schema");
    await recordCalls(app);
    await clickText(app, ".schema-bar button", "Generate Schema");
    await waitFor(app, async () => (await panelText(app, "Generated Schema")).split("\n").slice(0, 4), [
      "{",
      '  "type": "object",',
      '  "properties": {',
      '    "name": {',
    ], "generated schema");
    await assertActionSentNoText(app, "tools.schema_generate");

    await clickText(app, ".schema-modes button", "Schema Library");
    await clickText(app, ".schema-card", "Stripe CustomerSchema for Stripe customer object");
    await clickText(app, ".schema-modes button", "Validate");
    await waitFor(app, () => texts(app, ".schema-error-card"), ['rootMissing required property "email"'], "validated against the library schema");
    await assertActionSentNoText(app, "tools.schema_load");

    await clickText(app, ".schema-modes button", "Mock Data");
    const rows = await app.find('input[title="Rows"]');
    await rows.sendKeys(...Array(8).fill(Key.ARROW_DOWN)); // 10 down to 2
    const seed = await app.find('input[title="Seed"]');
    // Each generation replaces the output shown before it.
    const generate = async (value, before) => {
      await seed.sendKeys(...Array(4).fill(Key.BACK_SPACE), value);
      await clickText(app, ".schema-bar button", "Generate");
      let shown;
      await app.driver.wait(async () => {
        shown = await panelText(app, "Generated Mock Data");
        try {
          return shown !== before && Array.isArray(JSON.parse(shown));
        } catch {
          return false;
        }
      }, 30000).catch(() => {
        throw new Error(`no new mock rows for seed ${value}: ${JSON.stringify(shown)}`);
      });
      return shown;
    };
    await takeCalls(app);
    const first = await generate("42", "");
    await assertActionSentNoText(app, "tools.schema_mock");
    const rowsMade = JSON.parse(first);
    assert.equal(rowsMade.length, 2);
    assert.match(rowsMade[0].email, /^users\d+@/);
    const other = await generate("7", first);
    assert.equal(await generate("42", other), first);
  } finally {
    await app.quit();
  }
});

// What a panel's editor has selected, as it hands it on (its input holds the selected text
// within the lines around it once focused), and the texts it tints as a card's place.
async function selectedText(app, title) {
  return app.driver.executeScript(
    `const input = document.querySelector(arguments[0] + " textarea");
     input.focus();
     return input.value.slice(input.selectionStart, input.selectionEnd);`,
    editorOf(title),
  );
}

function marked(app, title) {
  return texts(app, `${editorOf(title)} .editor-mark`);
}

async function cardReading(app, css, text) {
  const find = () => app.driver.executeScript(
    `return [...document.querySelectorAll(arguments[0])].find((e) => e.textContent.startsWith(arguments[1])) ?? null`, css, text);
  return app.driver.wait(find, 30000, `no ${css} starting with ${text}`);
}

test("a diff card or a validation error takes the user to its value in the editors, by click or by Enter", async () => {
  await withProgram({}, async (app) => {
    await app.driver.get(`${ORIGIN}/json-diff`);
    await typeInto(app, "JSON 1", '{"a":{"b":[1,2]},"c":null}');
    await typeInto(app, "JSON 2", '{"a":{"b":[1,3,4]},"c":true,"d":0}');
    await waitFor(app, () => texts(app, ".diff-summary__count"), ["4 differences found"], "summary");

    await (await cardReading(app, ".diff-card", "a.b[1]")).click();
    await waitFor(app, async () => [await marked(app, "JSON 1"), await marked(app, "JSON 2")], [["2"], ["3"]], "a change tinted on both sides");
    assert.equal(await selectedText(app, "JSON 1"), "2");
    assert.equal(await selectedText(app, "JSON 2"), "3");

    // Enter on a card that only the right side holds: the left loses its mark.
    const added = await cardReading(app, ".diff-card", "dAdded");
    assert.equal(await added.getAttribute("role"), "button");
    await added.sendKeys(Key.ENTER);
    await waitFor(app, async () => [await marked(app, "JSON 1"), await marked(app, "JSON 2")], [[], ["0"]], "an addition tinted on the right only");
    assert.equal(await selectedText(app, "JSON 2"), "0");

    // A null on the left is where the right's value was added.
    await (await cardReading(app, ".diff-card", "cAdded")).click();
    await waitFor(app, async () => [await marked(app, "JSON 1"), await marked(app, "JSON 2")], [["null"], ["true"]], "null turned into a value");

    await app.driver.get(`${ORIGIN}/json-schema`);
    await typeInto(app, "JSON Schema", '{"properties":{"list":{"items":{"type":"integer"}},"a.b":{"type":"string"}}}');
    await typeInto(app, "JSON Data", '{"list":[1,"x"],"a.b":2}');
    await waitFor(app, () => texts(app, ".schema-error-card__path"), ["list[1]", "a.b"], "error paths");
    await (await cardReading(app, ".schema-error-card", "a.b")).click();
    await waitFor(app, () => marked(app, "JSON Data"), ["2"], "a dotted key's value tinted");
    assert.equal(await selectedText(app, "JSON Data"), "2");
    await (await cardReading(app, ".schema-error-card", "list[1]")).sendKeys(Key.ENTER);
    await waitFor(app, () => marked(app, "JSON Data"), ['"x"'], "an element's value tinted");
    assert.equal(await selectedText(app, "JSON Data"), '"x"');
  });
});
