// The query panel in the real program: jq through its worker, Stop on a runaway filter,
// JSONPath on the engine, the builder, the error banner, Copy with its confirmation and the
// hint over an empty editor, in both themes.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { Key } from "selenium-webdriver";

import { launchedUrls } from "../lib/browser.mjs";
import { clipboardText, putOnClipboard } from "../lib/clipboard.mjs";
import { launch } from "../lib/program.mjs";
import { waitFor } from "../lib/waits.mjs";

const DOC = JSON.stringify({ users: [{ name: "Ada", age: 36 }, { name: "Jo", age: 41 }, { name: "Bea", age: 28 }] });
const USERS = JSON.stringify([{ name: "Ada", age: 36 }, { name: "Johan", age: 41 }, { name: "Bea", age: 28 }, { name: "jonas", age: 19 }]);

let folder;
before(() => {
  folder = mkdtempSync(path.join(tmpdir(), "vellumtide-query-"));
});
after(() => rmSync(folder, { recursive: true, force: true }));

async function openPanel(content) {
  const args = [];
  if (content !== null) {
    const file = path.join(folder, "doc.json");
    writeFileSync(file, content);
    args.push(file);
  }
  const app = await launch(args);
  await app.find(".page--viewer .monaco-editor");
  if (content !== null) {
    await app.driver.wait(() => app.driver.executeScript("return document.querySelector('.monaco-editor .view-line') !== null"), 30000);
  }
  await (await app.find("#tour-tab-jq")).click();
  await app.find("#jq-filter");
  return app;
}

const read = (app, script) => app.driver.executeScript(script);
const output = (app) => read(app, "return [...document.querySelectorAll('.query__code')].map((l) => l.textContent).join('\\n')");
const status = (app) => read(app, "return document.querySelector('.query__status-left')?.textContent.trim()");
const notices = (app) => read(app, "return [...document.querySelectorAll('.Toastify__toast--error')].map((t) => t.textContent)");
const banner = (app) => read(app, "return document.querySelector('.query__error pre')?.textContent ?? null");

async function typeQuery(app, text, enter = false) {
  const field = await app.find("#jq-filter");
  await field.sendKeys(Key.chord(Key.CONTROL, "a"), Key.DELETE);
  await field.sendKeys(text, ...(enter ? [Key.ENTER] : []));
}

async function chooseMode(app, label) {
  await read(app, `const s = document.querySelector("select[aria-label='Query language']");
    const option = [...s.options].find((o) => o.text === arguments[0]);
    s.value = option.value; s.dispatchEvent(new Event("change", { bubbles: true }));`.replace("arguments[0]", JSON.stringify(label)));
}

// Screenshots for a person to look at, taken from the X display when a folder is named.
function screenshot(name) {
  const dir = process.env.VELLUMTIDE_E2E_SHOTS;
  if (dir) execFileSync("import", ["-window", "root", path.join(dir, `${name}.png`)], { timeout: 20000 });
}

test("jq and JSONPath over a document: initial results, Enter, syntax errors and a screenshot in each theme", async () => {
  const app = await openPanel(DOC);
  try {
    const indented = JSON.stringify(JSON.parse(DOC), null, 2);
    await waitFor(app, output, indented, "the initial . result");
    await waitFor(app, status, `${indented.split("\n").length} lines`, "the line count");

    await typeQuery(app, ".users[] | .name");
    await waitFor(app, output, '[\n  "Ada",\n  "Jo",\n  "Bea"\n]', "names merged into one list");

    await typeQuery(app, ".users |||");
    await waitFor(app, banner,
      "jq: error: syntax error, unexpected '|' (Unix shell quoting issues?) at <top-level>, line 1:", "the syntax error's first line");
    assert.equal(await output(app), "");
    await waitFor(app, status, "Error", "the error status");
    screenshot("query-jq-error-light");

    // The manual links go to the system's browser; the host picks the address.
    await (await app.find("button.query__toggle:last-child")).click();
    await (await app.find(".query-help__link")).click();
    await waitFor(app, () => launchedUrls().at(-1), "https://jqlang.github.io/jq/manual/v1.7/", "jq's manual handed to the browser");
    await (await app.find(".query-help__close")).click();

    await chooseMode(app, "JSONPath");
    assert.equal(await read(app, "return document.querySelector('#jq-filter').value"), "$");
    await waitFor(app, output, JSON.stringify([JSON.parse(DOC)], null, 2), "JSONPath's $");

    // Enter runs the whole query at once, well before the 300 ms pause would.
    await typeQuery(app, "$.users[?(@.age > 30)].name", true);
    const afterEnter = await output(app);
    await waitFor(app, output, '[\n  "Ada",\n  "Jo"\n]', "the filtered names");
    assert.ok(afterEnter === "" || afterEnter === '[\n  "Ada",\n  "Jo"\n]' || afterEnter.startsWith("[\n  {"), afterEnter);

    await read(app, "document.documentElement.classList.add('dark')");
    await (await app.find("button.query__toggle:last-child")).click();
    await waitFor(app, (a) => read(a, "return document.querySelector('.query-help h2')?.textContent"), "JSONPath Syntax Reference", "the reference");
    screenshot("query-help-dark");
    await (await app.find(".query-help__link")).click();
    await waitFor(app, () => launchedUrls().at(-1), "https://goessner.net/articles/JsonPath/", "the manual handed to the browser");
    assert.deepEqual(await notices(app), []);
    // A click on the dimmed backdrop itself, outside the dialog, closes it.
    await app.driver.executeScript("document.querySelector('.query-help__backdrop').click()");
    assert.equal(await app.driver.executeScript("return document.querySelector('.query-help') === null"), true);
    screenshot("query-jsonpath-dark");
  } finally {
    await app.quit();
  }
});

test("the builder's contains matches any case, and a late jq answer never replaces a newer one", async () => {
  const app = await openPanel(USERS);
  try {
    await waitFor(app, output, JSON.stringify(JSON.parse(USERS), null, 2), "the initial result");
    // Record every line the output area ever draws.
    await read(app, `window.__drawn = new Set();
      new MutationObserver(() => document.querySelectorAll('.query__code').forEach((l) => window.__drawn.add(l.textContent)))
        .observe(document.querySelector('.query'), { subtree: true, childList: true, characterData: true });`);
    await typeQuery(app, "[range(3000000)] | length", true);
    await typeQuery(app, ".[0].name", true);
    await waitFor(app, output, "Ada", "the newest answer");
    await new Promise((resolve) => setTimeout(resolve, 3000));
    assert.equal(await output(app), "Ada");
    assert.equal(await read(app, "return window.__drawn.has('3000000')"), false);

    await chooseMode(app, "JSONPath");
    await read(app, `const pick = (label, value) => { const s = document.querySelector("select[aria-label='" + label + "']");
        s.value = value; s.dispatchEvent(new Event("change", { bubbles: true })); };
      pick("Builder field", "name"); pick("Builder operator", "contains");`);
    const value = await app.find("input[aria-label='Builder value']");
    await value.sendKeys("jo");
    await read(app, "[...document.querySelectorAll('.query__builder button')].find((b) => b.textContent === 'Build').click()");
    await waitFor(app, (a) => read(a, "return document.querySelector('#jq-filter').value"), "$[?(@.name=~/jo/i)]", "the built query");
    await waitFor(app, output,
      JSON.stringify([{ name: "Johan", age: 41 }, { name: "jonas", age: 19 }], null, 2), "names containing jo");
  } finally {
    await app.quit();
  }
});

test("Stop ends a runaway jq filter at once, the old output says whose it is, and the next filter is answered and copied", async () => {
  const app = await openPanel(DOC);
  try {
    await waitFor(app, output, JSON.stringify(JSON.parse(DOC), null, 2), "the initial . result");
    // Pasted whole: typed key by key on a busy machine, a pause after clearing the field would
    // run the blank query, which empties the output.
    putOnClipboard("repeat(1)");
    const field = await app.find("#jq-filter");
    await field.sendKeys(Key.chord(Key.CONTROL, "a"));
    await field.sendKeys(Key.chord(Key.CONTROL, "v"));
    await field.sendKeys(Key.ENTER);
    await waitFor(app, (a) => read(a, "return document.querySelector('.query__stale')?.textContent ?? null"), "Output of the previous filter: .", "the old output marked");
    // The time goes on while the worker runs.
    await waitFor(app, (a) => read(a, "return /^Running for ([1-9]\\d*|0)\\.[3-9] s|^Running for [1-9]\\d*\\.\\d s/.test(document.querySelector('.query__running')?.textContent ?? '')"), true, "the running time");
    screenshot("query-jq-running-light");
    await (await app.find(".query__button--stop")).click();
    await waitFor(app, (a) => read(a, "return document.querySelector('.query__running') === null"), true, "the run ended");
    assert.equal(await banner(app), "Stopped: the filter did not finish");

    await typeQuery(app, ".users[0].name", true);
    await waitFor(app, output, "Ada", "the next filter's answer");
    assert.equal(await read(app, "return document.querySelector('.query__stale')"), null);
    assert.equal(await banner(app), null);

    await (await app.find("button[title='Copy output']")).click();
    await waitFor(app, (a) => read(a, "return document.querySelector(\"button[title='Copy output']\").textContent"), "Copied", "the copy's confirmation");
    await app.driver.wait(() => clipboardText() === "Ada", 10000, "the output on the clipboard");
    await waitFor(app, (a) => read(a, "return document.querySelector(\"button[title='Copy output']\").textContent"), "Copy", "the label back after 2 s");
  } finally {
    await app.quit();
  }
});

test("a text that does not parse shows the workspace parser's message in both modes", async () => {
  const app = await openPanel('{"a": 1,}');
  try {
    const message = "Expected double-quoted property name at line 1 column 9";
    await waitFor(app, banner, message, "jq's banner");
    await waitFor(app, status, "Error", "the error status");
    await chooseMode(app, "JSONPath");
    await waitFor(app, (a) => read(a, "return document.querySelector('#jq-filter').value"), "$", "the query $");
    await typeQuery(app, "$.a", true);
    await waitFor(app, banner, message, "JSONPath's banner");
    assert.equal(await output(app), "");
  } finally {
    await app.quit();
  }
});

test("an empty editor shows the paste hint in both modes, with Apply disabled", async () => {
  const app = await openPanel(null);
  try {
    const hint = (a) => read(a, "return document.querySelector('.query__empty p')?.textContent ?? null");
    const applyDisabled = (a) => read(a, "return document.querySelector('button[title=\"Apply filter (Enter)\"]').disabled");
    await waitFor(app, hint, "Paste or type JSON in the Text tab,then write a jq filter above", "the paste hint");
    assert.equal(await applyDisabled(app), true);
    await waitFor(app, status, "Ready", "the engine");
    screenshot("query-empty-light");
    await chooseMode(app, "JSONPath");
    await waitFor(app, hint, "Paste or type JSON in the Text tab,then write a jq filter above", "the paste hint in JSONPath mode");
    assert.equal(await applyDisabled(app), true);
  } finally {
    await app.quit();
  }
});
