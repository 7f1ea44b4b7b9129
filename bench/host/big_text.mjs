// A huge launch file in the big-text view, as a user meets it: from the program's start to
// the first screen of its text, Ctrl+End to the last line drawn, a find of a string that
// occurs once near the end, and the Tree tab listing the root's members (counted from the
// launch), as ratios to the start with a tiny file; the peak memory of the host and its web
// processes. The size rule comes from the environment (VELLUMTIDE_BIG_TEXT_BYTES), so the
// same file can be measured through the editor too (a rule above its size): then only the
// first screen, the Tree tab and the memory are measured.
// It also gives the longest gap between the page's frames from the launch to the tree, and
// what the web processes hold at each step; then JSONPath's `$[*].name` in the query panel,
// from Enter to its line count shown, against the command line's `path` on the same file.
// Usage: node bench/host/big_text.mjs [path to vellumtide] [megabytes, default 1000, or a path
// and then the megabytes: the file is written there once and kept, so later runs reuse it]
import { execFileSync } from "node:child_process";
import { createReadStream, createWriteStream, existsSync, mkdtempSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { Key } from "selenium-webdriver";

import { startRealProgram } from "../lib/real_program.mjs";
import { programPeakMemory } from "./program_memory.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const binary = path.resolve(process.argv[2] ?? path.join(here, "..", "..", "build", "release", "host", "vellumtide"));
const argument = process.argv[3] ?? "1000";
const given = /^\d+$/.test(argument) ? null : path.resolve(argument);
const megabytes = Number((given === null ? argument : process.argv[4]) ?? 1000);
const cli = path.join(path.dirname(binary), "..", "cli", "vellumtide-cli");
const NEEDLE = "needle-once-near-the-end";

// Mixed records, one array element a line, about `bytes` long (10^6 bytes a megabyte); the
// needle sits in the tenth record from the end.
async function writeRecords(file, bytes) {
  const out = createWriteStream(file);
  const record = (i, note) =>
    JSON.stringify({ id: i, name: `Zoë ${i}`, email: `user${i}@example.com`, score: i * 0.25, tags: ["alpha", "béta"], active: i % 2 === 0, note });
  const size = Buffer.byteLength(record(123456, null)) + 4;
  const count = Math.ceil(bytes / size);
  out.write("[\n");
  for (let i = 0; i < count; i++) {
    const line = `  ${record(i, i === count - 10 ? NEEDLE : null)}${i + 1 < count ? "," : ""}\n`;
    if (!out.write(line)) await new Promise((resolve) => out.once("drain", resolve));
  }
  out.write("]");
  await new Promise((resolve) => out.end(resolve));
  return count + 2;
}

// The last line's number: the line breaks plus one.
async function countLines(file) {
  let breaks = 0;
  for await (const chunk of createReadStream(file, { highWaterMark: 1 << 24 })) {
    for (let at = chunk.indexOf(10); at !== -1; at = chunk.indexOf(10, at + 1)) breaks++;
  }
  return breaks + 1;
}

// Notes the longest wait between two frames of the page from now on.
const WATCH_FRAMES = `
  window.__longestFrameGap = 0;
  let last = performance.now();
  const frame = (now) => {
    window.__longestFrameGap = Math.max(window.__longestFrameGap, now - last);
    last = now;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);`;

const home = mkdtempSync(path.join(tmpdir(), "vellumtide-bench-"));
const { launch } = await startRealProgram(binary, home);
const wait = (app, condition, what) => app.driver.wait(condition, 600000, `${what} not seen within 600 s`);
const shownLines = (app) =>
  app.driver.executeScript("return [...document.querySelectorAll('.big-text__line')].map((l) => Number(l.dataset.line))");

try {
  const tiny = path.join(home, "tiny.json");
  writeFileSync(tiny, '{"marker": "bench-start"}');
  let started = performance.now();
  let app = await launch([tiny]);
  await wait(app, () => app.driver.executeScript(`return document.querySelector(".monaco-editor .view-line") !== null`), "the tiny file");
  const start = performance.now() - started;
  await app.quit();

  const file = given ?? path.join(home, "huge.json");
  const lines = given !== null && existsSync(file) ? await countLines(file) : await writeRecords(file, megabytes * 1e6);
  const webNow = () => Math.round(programPeakMemory(file).webNowMiB);
  const figures = { tinyStartMs: Math.round(start), bytes: statSync(file).size, lines };
  started = performance.now();
  app = await launch([file]);
  try {
    await app.driver.executeScript(WATCH_FRAMES);
    const viaEditor = Number(process.env.VELLUMTIDE_BIG_TEXT_BYTES ?? 160 * 1048576) > figures.bytes; // kBigTextBytes
    const firstScreen = viaEditor
      ? () => app.driver.executeScript(`return [...document.querySelectorAll(".monaco-editor .view-line")].some((l) => l.textContent.includes('"id"'))`)
      : async () => (await shownLines(app))[0] === 1;
    await wait(app, firstScreen, "the first screen");
    figures.route = viaEditor ? "editor" : "big-text view";
    figures.firstScreen = (performance.now() - started) / start;
    figures.webMiB = { firstScreen: webNow() };
    if (!viaEditor) await bigTextSteps(app, figures, webNow);
    await (await app.find("#tour-tab-tree")).click();
    await wait(app, () => app.driver.executeScript(`return document.querySelector('[data-path="$[0]"]') !== null`), "the tree's rows");
    figures.treeFromLaunch = (performance.now() - started) / start;
    figures.webMiB.tree = webNow();
    figures.longestFrameGapMs = Math.round(await app.driver.executeScript("return window.__longestFrameGap"));
    Object.assign(figures, programPeakMemory(file));
    figures.peakOverFile = ((figures.hostPeakMiB + figures.webPeakMiB) * 1048576) / figures.bytes;
    if (existsSync(cli)) await jsonPathSteps(app, file, figures);
  } finally {
    await app.quit();
  }
  console.log(JSON.stringify(figures, (key, value) => (typeof value === "number" && !Number.isInteger(value) ? Number(value.toFixed(2)) : value)));
} catch (failure) {
  console.error(`big_text: ${failure}`);
  process.exitCode = 1;
} finally {
  rmSync(home, { recursive: true, force: true });
  process.exit();
}

// `$[*].name` in the query panel, from Enter to "N lines" shown (a name a record, in brackets),
// against the command line's `path` writing the same lines.
async function jsonPathSteps(app, file, figures) {
  const records = figures.lines - 2;
  const status = () => app.driver.executeScript("return document.querySelector('.query__status-left')?.textContent.trim() ?? ''");
  await (await app.find("#tour-tab-jq")).click();
  const field = await app.find("#jq-filter");
  // The panel takes a query once its engines are ready and it has switched a big text to JSONPath.
  await wait(
    app,
    async () =>
      !(await status()).includes("Loading") &&
      (await app.driver.executeScript("return document.querySelector(\"select[aria-label='Query language']\").value")) === "jsonpath",
    "the query panel",
  );
  await field.click();
  await field.sendKeys(Key.chord(Key.CONTROL, "a"), Key.DELETE);
  await field.sendKeys("$[*].name");
  const at = performance.now();
  await field.sendKeys(Key.ENTER);
  await wait(app, async () => (await status()) === `${records + 2} lines`, "the names");
  figures.jsonPathPanelMs = Math.round(performance.now() - at);
  const started = performance.now();
  execFileSync(cli, ["path", "$[*].name", file], { stdio: ["ignore", "ignore", "inherit"] });
  figures.jsonPathCliMs = Math.round(performance.now() - started);
  figures.jsonPathOverCli = figures.jsonPathPanelMs / figures.jsonPathCliMs;
  figures.webMiB.jsonPath = Math.round(programPeakMemory(file).webNowMiB);
}

// Ctrl+End to the last line, then a find of the needle from the start.
async function bigTextSteps(app, figures, webNow) {
  const lines = figures.lines;
  const body = await app.find(".big-text__body");
  await body.click();
  let at = performance.now();
  await body.sendKeys(Key.chord(Key.CONTROL, Key.END));
  await wait(app, async () => (await shownLines(app)).includes(lines), "the last line");
  figures.ctrlEndMs = Math.round(performance.now() - at);
  figures.webMiB.ctrlEnd = webNow();

  const find = await app.find(".big-text__find input");
  await find.sendKeys(NEEDLE);
  await body.sendKeys(Key.chord(Key.CONTROL, Key.HOME));
  await wait(app, async () => (await shownLines(app))[0] === 1, "the start");
  at = performance.now();
  await find.sendKeys(Key.ENTER);
  await wait(app, () => app.driver.executeScript("return document.querySelector('.big-text__line--match') !== null"), "the match");
  figures.findMs = Math.round(performance.now() - at);
  figures.webMiB.find = webNow();
}
