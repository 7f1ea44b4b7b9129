// JSONPath over a large document in the real program: from Apply in the query panel to the
// frame after the output is drawn, beside `vellumtide-cli path` on the same query and file.
// The panel queries the workspace's parse, made once when the tab opened; the CLI reads and
// parses the file on every run. The panel's line count and drawn lines are checked against
// the CLI's output before a time counts.
// Usage: node bench/query/jsonpath_panel_vs_cli.mjs [path to vellumtide] [MB] [runs]
import { execFileSync } from "node:child_process";
import { rmSync } from "node:fs";
import { loadavg } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { startRealProgram } from "../lib/real_program.mjs";
import { writeRecords } from "./records.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const binary = path.resolve(process.argv[2] ?? path.join(here, "..", "..", "build", "release", "host", "vellumtide"));
const cliBinary = path.join(path.dirname(binary), "..", "cli", "vellumtide-cli");
const megabytes = Number(process.argv[3] ?? 50);
const runs = Number(process.argv[4] ?? 3);
const QUERIES = ["$[?(@.id % 1000 == 0)].name", "$..email", "$[100000].tags", "$[?(@.active && @.score > 100000)].id"];
const LONG_WAIT_MS = 600000;
const CHECKED_LINES = 30;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function runCli(query, file) {
  const started = performance.now();
  const output = execFileSync(cliBinary, ["path", query, file], { encoding: "utf8", maxBuffer: 1 << 30 });
  return { ms: performance.now() - started, lines: output.replace(/\n$/, "").split("\n") };
}

// Sets the query as typing would (which schedules a run), then presses Apply and waits for the
// run it starts to be drawn: busy seen and gone, the status naming the expected line count.
const APPLY_AND_WAIT = `
  const [query, lineCount, checked, done] = arguments;
  const input = document.querySelector("#jq-filter");
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, query);
  input.dispatchEvent(new Event("input", { bubbles: true }));
  setTimeout(() => {
    const panel = document.querySelector(".query");
    const expected = lineCount + (lineCount === 1 ? " line" : " lines");
    let busySeen = false;
    let finished = false;
    const check = () => {
      if (finished) return;
      const busy = panel.querySelector(".query__processing") !== null;
      busySeen ||= busy;
      const status = panel.querySelector(".query__status-left").textContent.trim();
      if (!busySeen || busy || status !== expected) return;
      finished = true;
      watch.disconnect();
      requestAnimationFrame(() => {
        const ms = performance.now() - started;
        const drawn = [...panel.querySelectorAll(".query__line")]
          .sort((a, b) => Number(a.dataset.index) - Number(b.dataset.index))
          .slice(0, checked)
          .map((line) => line.querySelector(".query__code").textContent);
        done({ ms, drawn });
      });
    };
    const watch = new MutationObserver(check);
    watch.observe(panel, { subtree: true, childList: true, characterData: true });
    const started = performance.now();
    document.querySelector('button[title="Apply filter (Enter)"]').click();
  }, 0);`;

const records = writeRecords(megabytes);
const home = path.join(records.folder, "home");
const program = await startRealProgram(binary, home);
const { launch } = program;

async function statusOf(app) {
  return app.driver.executeScript("return document.querySelector('.query__status-left')?.textContent.trim() ?? ''");
}

// The panel has answered its current run: a line count or an error, nothing in progress.
async function settled(app, what) {
  await app.driver.wait(async () => /^\d+ lines?$|^Error$/.test(await statusOf(app)), LONG_WAIT_MS, `${what} not drawn`);
}

try {
  console.log(`document: ${(records.text.length / 1e6).toFixed(1)} MB, ${records.count} items; load average ${loadavg().map((l) => l.toFixed(2)).join(" ")}`);
  const app = await launch([records.file]);
  try {
    await app.driver.manage().setTimeouts({ script: LONG_WAIT_MS });
    await app.driver.wait(() => app.driver.executeScript("return document.querySelector('.page--viewer .monaco-editor .view-line') !== null"), LONG_WAIT_MS);
    await (await app.find("#tour-tab-jq")).click();
    // The panel opens on jq's "." and JSONPath mode on "$": both draw the whole document once.
    await settled(app, "jq's first run");
    await app.driver.executeScript(`const s = document.querySelector("select[aria-label='Query language']");
      s.value = "jsonpath"; s.dispatchEvent(new Event("change", { bubbles: true }));`);
    await app.driver.wait(async () => (await app.driver.executeScript("return document.querySelector('#jq-filter').value")) === "$", 10000);
    await new Promise((resolve) => setTimeout(resolve, 500));
    await settled(app, "JSONPath's $");

    console.log("query | lines | panel Apply → drawn ms (median) | CLI path ms (median) | ratio | same output");
    for (const query of QUERIES) {
      const cli = [];
      const panel = [];
      let expected = null;
      let same = true;
      for (let run = 0; run < runs; run++) {
        const answer = runCli(query, records.file);
        expected ??= answer.lines;
        cli.push(answer.ms);
        const drawn = await app.driver.executeAsyncScript(APPLY_AND_WAIT, query, expected.length, CHECKED_LINES);
        same &&= JSON.stringify(drawn.drawn) === JSON.stringify(expected.slice(0, drawn.drawn.length)) && drawn.drawn.length > 0;
        panel.push(drawn.ms);
      }
      const [p, c] = [median(panel), median(cli)];
      console.log(`${query} | ${expected.length} | ${p.toFixed(0)} | ${c.toFixed(0)} | ${(p / c).toFixed(2)} | ${same}`);
    }
  } finally {
    await app.quit();
  }
  console.log(`load average at the end ${loadavg().map((l) => l.toFixed(2)).join(" ")}`);
} finally {
  program.stop();
  rmSync(records.folder, { recursive: true, force: true });
}
