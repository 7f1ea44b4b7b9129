// A large document in the real program, as a user meets it: a 50 MB launch file from the
// program's start to the editor drawing it and to the Tree tab showing the parsed value;
// then key-to-paint latency while typing into a 10 MB document (keys sent as X input).
// Usage: node bench/host/open_large.mjs [path to vellumtide] [runs]
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { programEnvironment, startXvfb } from "../../e2e/lib/display.mjs";
import { startDriver } from "../../e2e/lib/driver.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const binary = path.resolve(process.argv[2] ?? path.join(here, "..", "..", "build", "release", "host", "vellumtide"));
const runs = Number(process.argv[3] ?? 3);
const KEYS_TYPED = 30;

// Records of mixed values, indented by one space, about `bytes` long. The first line carries
// a marker the benchmark looks for in the drawn editor.
function writeDocument(file, bytes) {
  const row = (i) => ({ id: i, name: `item ${i}`, price: i * 0.25, tags: ["a", "b\u00e9"], ok: i % 2 === 0, note: null });
  const text = (count) => JSON.stringify({ marker: "bench-start", rows: Array.from({ length: count }, (_, i) => row(i)) }, null, 1);
  const sample = Buffer.byteLength(text(1000)) / 1000;
  writeFileSync(file, text(Math.ceil(bytes / sample)));
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];
const mib = (file) => (statSync(file).size / 1048576).toFixed(1);

const home = mkdtempSync(path.join(tmpdir(), "vellumtide-bench-"));
const xvfb = await startXvfb();
const env = programEnvironment(xvfb.display, home);
const driver = await startDriver(env);
process.env.VELLUMTIDE_E2E_DRIVER_URL = driver.url;
process.env.VELLUMTIDE_E2E_BINARY = binary;
const { launch } = await import("../../e2e/lib/program.mjs");

const editorShows = (app, text) =>
  app.driver.executeScript(
    `return [...document.querySelectorAll(".page--viewer .monaco-editor .view-line")].some((l) => l.textContent.includes(arguments[0]))`,
    text,
  );

async function waitFor(app, condition, what) {
  await app.driver.wait(condition, 300000, `${what} not seen within 300 s`);
}

// Start with the file to the editor drawing its first line, then the Tree tab to the
// parsed value's summary, both in milliseconds.
async function openOnce(file) {
  const started = performance.now();
  const app = await launch([file]);
  try {
    await waitFor(app, () => editorShows(app, "bench-start"), "the document in the editor");
    const editor = performance.now() - started;
    await app.driver.manage().setTimeouts({ script: 300000 });
    const tree = await app.driver.executeAsyncScript(
      `const done = arguments[0];
       const start = performance.now();
       const shown = () => document.querySelector(".document-summary__type") !== null;
       const watch = new MutationObserver(() => {
         if (!shown()) return;
         watch.disconnect();
         requestAnimationFrame(() => done(performance.now() - start));
       });
       watch.observe(document.body, { childList: true, subtree: true });
       document.querySelector("#tour-tab-tree").click();`,
    );
    return { editor, tree };
  } finally {
    await app.quit();
  }
}

// Types keys into the editor through X input and reports, for each, the time from the key
// event to the frame after the editor redrew its lines.
async function typingLatencies(file) {
  const app = await launch([file]);
  try {
    await waitFor(app, () => editorShows(app, "bench-start"), "the document in the editor");
    await (await app.find(".page--viewer .monaco-editor .view-line")).click();
    await app.driver.executeScript(`
      window.__latencies = [];
      let pending = null;
      window.addEventListener("keydown", (event) => { pending = event.timeStamp; }, true);
      new MutationObserver(() => {
        if (pending === null) return;
        const keyAt = pending;
        pending = null;
        requestAnimationFrame(() => window.__latencies.push(performance.now() - keyAt));
      }).observe(document.querySelector(".page--viewer .monaco-editor .view-lines"), { childList: true, subtree: true, characterData: true });`);
    for (let key = 0; key < KEYS_TYPED; key++) {
      execFileSync("xdotool", ["key", "--clearmodifiers", key % 2 === 0 ? "x" : "BackSpace"], { env });
      await new Promise((resolve) => setTimeout(resolve, 150));
    }
    await new Promise((resolve) => setTimeout(resolve, 1000));
    return await app.driver.executeScript("return window.__latencies");
  } finally {
    await app.quit();
  }
}

try {
  const big = path.join(home, "large-50mb.json");
  const medium = path.join(home, "typing-10mb.json");
  writeDocument(big, 50 * 1024 * 1024);
  writeDocument(medium, 10 * 1024 * 1024);

  const opens = [];
  for (let run = 0; run < runs; run++) opens.push(await openOnce(big));
  console.log(
    `open ${mib(big)} MiB launch file: editor showing it median ${median(opens.map((o) => o.editor)).toFixed(0)} ms, ` +
      `then Tree tab parsed median ${median(opens.map((o) => o.tree)).toFixed(0)} ms (${runs} runs, start-up included)`,
  );

  const latencies = await typingLatencies(medium);
  console.log(
    `typing in ${mib(medium)} MiB: key to paint median ${median(latencies).toFixed(1)} ms, ` +
      `95th percentile ${percentile(latencies, 0.95).toFixed(1)} ms, worst ${Math.max(...latencies).toFixed(1)} ms (${latencies.length} keys)`,
  );
} finally {
  driver.stop();
  xvfb.stop();
  rmSync(home, { recursive: true, force: true });
}
