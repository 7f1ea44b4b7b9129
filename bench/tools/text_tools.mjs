// The type generator and the text compare in the real program, beside the CLI.
// - types: a 20 MB document of records pasted into the source editor; Generate Types pressed
//   -> the first output line painted; beside `vellumtide-cli types` on the same file.
// - compare: two 5 MB texts with 1% of the lines changed, pasted into the two sides -> the
//   first changed line painted.
// Texts reach the editors as a user's would: through the clipboard and Ctrl+V.
// Usage: node bench/tools/text_tools.mjs [path to vellumtide] [path to vellumtide-cli]
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { startRealProgram } from "../lib/real_program.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const build = path.join(here, "..", "..", "build", "release");
const binary = path.resolve(process.argv[2] ?? path.join(build, "host", "vellumtide"));
const cli = path.resolve(process.argv[3] ?? path.join(build, "cli", "vellumtide-cli"));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const home = mkdtempSync(path.join(tmpdir(), "vellumtide-bench-"));
const record = (i) => ({ id: i, name: `item ${i}`, price: i * 0.25, tags: ["a", "b"], ok: i % 2 === 0, owner: { city: "x", zip: i } });
const perRecord = JSON.stringify([record(1000)], null, 1).length;
const records = Array.from({ length: Math.floor((20 * 1024 * 1024) / perRecord) }, (_, i) => record(i));
const sample = JSON.stringify(records, null, 1);
const samplePath = path.join(home, "records.json");
writeFileSync(samplePath, sample);

const lineCount = Math.ceil((5 * 1024 * 1024) / 60);
const leftLines = Array.from({ length: lineCount }, (_, i) => `line ${i} of the text compared from, with some words ${i * 7}`);
const rightLines = leftLines.map((line, i) => (i % 100 === 50 ? `${line} changed` : line));
const [leftText, rightText] = [leftLines.join("\n"), rightLines.join("\n")];

const cliRuns = [];
let cliOutput = "";
for (let run = 0; run < 3; run++) {
  const start = performance.now();
  cliOutput = execFileSync(cli, ["types", "--lang", "typescript", samplePath], { encoding: "utf8", maxBuffer: 1 << 26 });
  cliRuns.push(performance.now() - start);
}

const program = await startRealProgram(binary, home);
const { ORIGIN, launch } = program;

// Puts `text` on the clipboard through the host and pastes it over the whole text of an editor.
async function paste(app, focusCss, text) {
  const written = await app.bridge("clipboard.write_text", {}, text);
  if (!written.ok) throw new Error(JSON.stringify(written));
  await app.find(focusCss);
  await app.driver.executeScript("document.querySelector(arguments[0]).focus()", focusCss);
  app.pressKeys("ctrl+a", "ctrl+v");
}

// Resolves with the milliseconds from `start` until `css` is present in a painted frame.
const PAINTED = `const [css, done] = arguments; const start = performance.now();
  const look = () => document.querySelector(css) ? requestAnimationFrame(() => done(performance.now() - start)) : setTimeout(look, 5);
  look();`;

const app = await launch();
try {
  await app.driver.manage().setTimeouts({ script: 600000 });
  await app.driver.get(`${ORIGIN}/json-types`);
  await paste(app, 'section[aria-label="Source JSON"] .monaco-editor textarea', sample);
  // The sample is parsed in the background as it arrives; Generate waits for that parse.
  await app.driver.sleep(15000);
  // Generate pressed -> a new output panel painted.
  const generate = () => app.driver.executeAsyncScript(PAINTED.replace("const start = performance.now();",
    `const start = performance.now(); document.querySelector(".text-tool-button--accent").click();
     const before = document.querySelector(".types-page__output .json-editor");`).replace(
    "document.querySelector(css)", "document.querySelector(css) && document.querySelector('.types-page__output .json-editor') !== before"),
    ".types-page__output .view-line");
  const pageRuns = [];
  for (let run = 0; run < 5; run++) pageRuns.push(await generate());
  const firstLine = await app.driver.executeScript(`return document.querySelector(".types-page__output .view-line")?.textContent ?? ""`);
  if (!cliOutput.startsWith(firstLine.replace(/\u00a0/g, " "))) throw new Error(`page output differs: ${firstLine}`);
  console.log(`types, ${(sample.length / 1048576).toFixed(1)} MiB: Generate -> painted ${median(pageRuns).toFixed(0)} ms ` +
    `(median of 5, the sample parsed since its paste); CLI types ${median(cliRuns).toFixed(0)} ms (median of 3); ` +
    `ratio ${(median(pageRuns) / median(cliRuns)).toFixed(2)}`);
  // Generate pressed right after a new paste waits for that text's parse.
  await paste(app, 'section[aria-label="Source JSON"] .monaco-editor textarea', sample.replace('"id": 0', '"id": 1'));
  await app.driver.sleep(1000); // the editor takes the pasted text
  console.log(`types, Generate pressed 1 s after pasting the sample -> painted ${(await generate()).toFixed(0)} ms`);

  await app.driver.get(`${ORIGIN}/compare-view`);
  await paste(app, ".editor.original textarea", leftText);
  await app.driver.sleep(5000);
  const start = Date.now();
  await paste(app, ".editor.modified textarea", rightText);
  await app.driver.wait(async () => (await app.driver.findElements({ css: ".editor.modified .line-insert" })).length > 0, 300000);
  console.log(`compare, two ${(leftText.length / 1048576).toFixed(1)} MiB texts (${lineCount} lines, 1% changed): ` +
    `paste of the right side -> first change painted ${Date.now() - start} ms`);
} finally {
  await app.quit();
  program.stop();
  rmSync(home, { recursive: true, force: true });
}
