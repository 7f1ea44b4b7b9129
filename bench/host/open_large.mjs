// A large document in the real program, as a user meets it: 50 MB and 200 MB launch files
// from the program's start to the editor drawing them, as ratios to the start with a tiny
// file, and the Tree tab showing the parsed value; the peak memory of the host and web
// processes with the 200 MB file; then key-to-paint latency while typing into 50 MB
// documents (keys sent as X input).
// Usage: node bench/host/open_large.mjs [path to vellumtide] [runs]
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { startRealProgram } from "../lib/real_program.mjs";
import { editorShows, median, mib, percentile, typingLatencies, waitFor, writeDocument } from "./large_document.mjs";
import { programPeakMemory } from "./program_memory.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const binary = path.resolve(process.argv[2] ?? path.join(here, "..", "..", "build", "release", "host", "vellumtide"));
const runs = Number(process.argv[3] ?? 3);

const home = mkdtempSync(path.join(tmpdir(), "vellumtide-bench-"));
// It measures the editor's route: its 200 MiB file stays under the big-text rule.
process.env.VELLUMTIDE_BIG_TEXT_BYTES ??= String(1 << 30);
const program = await startRealProgram(binary, home);
const { launch, env } = program;

// Start with the file to the editor drawing its first line, then the Tree tab to the
// parsed value's summary, both in milliseconds; the processes' peak memory at the end.
async function openOnce(file, withTree = true) {
  const started = performance.now();
  const app = await launch([file]);
  try {
    await waitFor(app, () => editorShows(app, "bench-start"), "the document in the editor");
    const editor = performance.now() - started;
    if (!withTree) return { editor };
    await app.driver.manage().setTimeouts({ script: 300000 });
    const tree = await app.driver.executeAsyncScript(
      `const done = arguments[0];
       const start = performance.now();
       const shown = () => document.querySelector("[role=tree] [role=treeitem]") !== null;
       const watch = new MutationObserver(() => {
         if (!shown()) return;
         watch.disconnect();
         requestAnimationFrame(() => done(performance.now() - start));
       });
       watch.observe(document.body, { childList: true, subtree: true });
       document.querySelector("#tour-tab-tree").click();`,
    );
    return { editor, tree, ...programPeakMemory(file) };
  } finally {
    await app.quit();
  }
}

try {
  const tiny = path.join(home, "tiny.json");
  const big = path.join(home, "large-50mb.json");
  const huge = path.join(home, "large-200mb.json");
  writeDocument(tiny, 200);
  writeDocument(big, 50 * 1024 * 1024);
  writeDocument(huge, 200 * 1024 * 1024);

  const start = [];
  for (let run = 0; run < runs; run++) start.push((await openOnce(tiny, false)).editor);
  const startMs = median(start);
  console.log(`start with a tiny launch file to the editor drawing it: median ${startMs.toFixed(0)} ms (${runs} runs)`);

  for (const [file, times] of [[big, runs], [huge, Math.max(1, runs - 1)]]) {
    const opens = [];
    for (let run = 0; run < times; run++) opens.push(await openOnce(file));
    const editor = median(opens.map((o) => o.editor));
    const tree = median(opens.map((o) => o.tree));
    console.log(
      `open ${mib(file)} MiB launch file: editor drawing it median ${editor.toFixed(0)} ms (${(editor / startMs).toFixed(2)}× the tiny start), ` +
        `then Tree tab parsed ${tree.toFixed(0)} ms (${(tree / startMs).toFixed(2)}×); peak memory host ${Math.max(...opens.map((o) => o.hostPeakMiB)).toFixed(0)} MiB, ` +
        `web processes ${Math.max(...opens.map((o) => o.webPeakMiB)).toFixed(0)} MiB (${times} runs)`,
    );
  }

  // 50 MB counted both ways: the smaller one is under the editor's own limit for handing a
  // text to its workers.
  const decimal = path.join(home, "large-50e6.json");
  writeDocument(decimal, 50e6);
  for (const file of [big, decimal]) {
    const latencies = await typingLatencies(launch, env, file);
    console.log(
      `typing in ${mib(file)} MiB: key to paint median ${median(latencies).toFixed(1)} ms, ` +
        `95th percentile ${percentile(latencies, 0.95).toFixed(1)} ms, worst ${Math.max(...latencies).toFixed(1)} ms (${latencies.length} keys)`,
    );
  }
} finally {
  program.stop();
  rmSync(home, { recursive: true, force: true });
}
