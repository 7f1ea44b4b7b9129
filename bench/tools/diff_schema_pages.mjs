// The diff and schema pages with 20 MB documents, as a user meets them: the time from a key
// typed into one editor to the page painting the new summary (diff) or status (validation),
// beside the CLI's `diff` and `schema validate` on the same files.
// Usage: node bench/tools/diff_schema_pages.mjs [build folder] [edits]
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { Key } from "selenium-webdriver";

import { startRealProgram } from "../lib/real_program.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const build = path.resolve(process.argv[2] ?? path.join(here, "..", "..", "build", "release"));
const edits = Number(process.argv[3] ?? 6);
const binary = path.join(build, "host", "vellumtide");
const cli = path.join(build, "cli", "vellumtide-cli");
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The schema benchmark's seeded records (20 MB), written indented by one space so that the
// editor shows one member a line, and a copy with every hundredth value changed.
const data = mkdtempSync(path.join(tmpdir(), "vellumtide-bench-tools-"));
execFileSync("node", [path.join(here, "..", "schema", "generate.js"), data, String(20 * 1024 * 1024)], { stdio: "ignore" });
for (const name of ["records.json", "records-changed.json"]) {
  writeFileSync(path.join(data, name), JSON.stringify(JSON.parse(readFileSync(path.join(data, name), "utf8")), null, 1));
}
const left = path.join(data, "records.json");
const right = path.join(data, "records-changed.json");
const schema = path.join(here, "..", "schema", "schema.json");

function cliTime(args) {
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const start = performance.now();
    try {
      execFileSync(cli, args, { stdio: ["ignore", "ignore", "ignore"] });
    } catch {
      // schema validate exits 1 on invalid data; the time counts all the same
    }
    times.push(performance.now() - start);
  }
  return median(times);
}

const home = mkdtempSync(path.join(tmpdir(), "vellumtide-bench-"));
const program = await startRealProgram(binary, home);
const { ORIGIN, launch } = program;

async function importInto(app, label, file) {
  const input = await app.find(`input[aria-label="${label}"]`);
  await app.driver.executeScript("arguments[0].hidden = false", input);
  await input.sendKeys(file);
}

// Waits until the element's text reads `expected`; the page may still be busy reading.
async function waitForText(app, css, expected) {
  await app.driver.wait(
    async () => (await app.driver.executeScript("return document.querySelector(arguments[0])?.textContent ?? ''", css)) === expected,
    600000,
    `${css} never read ${expected}`,
  );
}

// Puts the cursor before the comma at the end of `line`, then alternately types "0" and
// Backspace, each time timing the key event to the frame after `css` changed its text.
async function editLatencies(app, title, line, css) {
  const editor = await app.find(`section[aria-label="${title}"] .monaco-editor textarea`);
  await editor.sendKeys(Key.chord(Key.CONTROL, "g"));
  await app.driver.sleep(500);
  await (await app.driver.switchTo().activeElement()).sendKeys(String(line), Key.ENTER);
  await app.driver.sleep(500);
  await editor.sendKeys(Key.END, Key.ARROW_LEFT);
  await app.driver.manage().setTimeouts({ script: 600000 });
  const times = [];
  for (let i = 0; i < edits; ++i) {
    await app.driver.executeScript(
      `const css = arguments[0];
       window.__edit = { done: null };
       const before = document.querySelector(css)?.textContent;
       document.addEventListener("keydown", (e) => { window.__edit.key = performance.now(); }, { capture: true, once: true });
       const watch = new MutationObserver(() => {
         if (document.querySelector(css)?.textContent === before) return;
         watch.disconnect();
         requestAnimationFrame(() => { window.__edit.done = performance.now() - window.__edit.key; });
       });
       watch.observe(document.body, { childList: true, subtree: true, characterData: true });`,
      css,
    );
    await editor.sendKeys(i % 2 === 0 ? "0" : Key.BACK_SPACE);
    await app.driver.wait(async () => (await app.driver.executeScript("return window.__edit.done")) !== null, 600000);
    times.push(await app.driver.executeScript("return window.__edit.done"));
  }
  return times;
}

// Format of the untouched left side (one-space indentation becomes two): the time from the
// click to the frame after its editor shows the new text, and the texts that crossed the
// bridge meanwhile, each way (page -> host: beside the calls; host -> page: taken from the
// outbox).
async function formatSide(app) {
  await app.driver.executeScript(`
    window.__crossings = [];
    const handler = Object.getPrototypeOf(window.webkit.messageHandlers.vellumtide);
    const post = handler.postMessage;
    handler.postMessage = function (message) {
      const { method } = JSON.parse(message.envelope);
      if (message.body) window.__crossings.push({ way: "page -> host", method, bytes: message.body.length });
      return post.call(this, message);
    };
    const take = window.__vellumtideTakeText;
    if (take) window.__vellumtideTakeText = (token) => {
      const bytes = take(token);
      if (bytes) window.__crossings.push({ way: "host -> page", bytes: bytes.byteLength });
      return bytes;
    };
    window.__format = { done: null };
    // The editor may draw the new text in new line elements: each frame reads them afresh.
    const shown = () => document.querySelector('section[aria-label="JSON 1"] .view-lines')?.textContent;
    const before = shown();
    const look = () => {
      if (shown() === before) return requestAnimationFrame(look);
      window.__format.done = performance.now() - window.__format.start;
    };
    requestAnimationFrame(look);
    const button = [...document.querySelectorAll('section[aria-label="JSON 1"] button')].find((b) => b.textContent.trim() === "Format");
    window.__format.start = performance.now();
    button.click();`);
  await app.driver.wait(async () => (await app.driver.executeScript("return window.__format.done")) !== null, 600000);
  await app.driver.sleep(2000); // anything that would follow the new text to the host
  return app.driver.executeScript("return { ms: window.__format.done, crossings: window.__crossings }");
}

async function diffPage() {
  const app = await launch();
  try {
    await app.driver.get(`${ORIGIN}/json-diff`);
    await importInto(app, "JSON 1 file", left);
    await importInto(app, "JSON 2 file", right);
    // Both sides read: the left one alone against {} gives one difference.
    await app.driver.wait(async () => Number.parseInt(await app.driver.executeScript("return document.querySelector('.diff-summary__count')?.textContent ?? ''")) > 1, 600000);
    const edits = await editLatencies(app, "JSON 2", 3, ".diff-summary > span");
    return { edits, format: await formatSide(app) };
  } finally {
    await app.quit();
  }
}

async function schemaPage() {
  const app = await launch();
  try {
    await app.driver.get(`${ORIGIN}/json-schema`);
    await importInto(app, "JSON Schema file", schema);
    await importInto(app, "JSON Data file", left);
    await waitForText(app, ".schema-bar [role=status]", "Valid JSON");
    return await editLatencies(app, "JSON Data", 6, ".schema-bar [role=status]");
  } finally {
    await app.quit();
  }
}

try {
  const mb = (file) => (statSync(file).size / 1048576).toFixed(1);
  console.log(`documents: ${mb(left)} MB and ${mb(right)} MB (indented), ${edits} edits each`);
  const diffCli = cliTime(["diff", left, right]);
  const { edits: diffEdits, format } = await diffPage();
  console.log(`diff: CLI ${diffCli.toFixed(0)} ms; page edit -> summary painted, median ${median(diffEdits).toFixed(0)} ms ` +
    `(${(median(diffEdits) / diffCli).toFixed(2)}x), all ${diffEdits.map((t) => t.toFixed(0)).join(", ")} ms`);
  const crossed = format.crossings.map((c) => `${c.way}${c.method ? ` (${c.method})` : ""} ${(c.bytes / 1048576).toFixed(1)} MB`);
  console.log(`format of the left side: click -> new text drawn ${format.ms.toFixed(0)} ms; texts crossing: ${crossed.join(", ") || "none"}`);
  const validateCli = cliTime(["schema", "validate", left, schema]);
  const validateEdits = await schemaPage();
  console.log(`validate: CLI ${validateCli.toFixed(0)} ms; page edit -> status painted, median ${median(validateEdits).toFixed(0)} ms ` +
    `(${(median(validateEdits) / validateCli).toFixed(2)}x), all ${validateEdits.map((t) => t.toFixed(0)).join(", ")} ms`);
} finally {
  program.stop();
  rmSync(home, { recursive: true, force: true });
  rmSync(data, { recursive: true, force: true });
}
