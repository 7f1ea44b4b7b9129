// jq over a large document: the jq worker's pipeline (parse, compact write, jq-wasm run,
// output formatting, exactly as ui/workers/jq does it) beside the jq command line tool on
// the same filter and file. Usage: node bench/query/jq_worker_vs_cli.mjs [MB]
import { execFileSync } from "node:child_process";
import { readFileSync, rmSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { build } from "esbuild";

import { jqWasmPlugin } from "../../ui/workers/jq/jqWasmPlugin.mjs";
import { writeRecords } from "./records.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const megabytes = Number(process.argv[2] ?? 50);
const { folder, file, text, count } = writeRecords(megabytes);
const FILTERS = [".", "[.[] | select(.id % 1000 == 0) | .name]", "map(.score) | add", "length"];

try {
  // The worker's own modules, bundled as the program bundles them.
  await build({
    stdin: { contents: 'export { runJq, setJqInput } from "./jqRun"; export { default as createJqModule } from "jq-wasm/dist/build/jq.js";', resolveDir: path.join(here, "../../ui/workers/jq"), loader: "ts" },
    bundle: true, platform: "node", format: "esm", outfile: path.join(folder, "jq.mjs"), plugins: [jqWasmPlugin], logLevel: "warning",
    banner: { js: 'import { createRequire } from "node:module"; const require = createRequire(import.meta.url); const __dirname = new URL(".", import.meta.url).pathname;' },
  });
  const { runJq, setJqInput, createJqModule } = await import(path.join(folder, "jq.mjs"));
  const jq = await createJqModule();

  console.log(`document: ${(text.length / 1e6).toFixed(1)} MB, ${count} items`);
  console.log("filter | worker pipeline ms | jq CLI ms | ratio | same output");
  for (const filter of FILTERS) {
    const started = performance.now();
    setJqInput(jq, JSON.stringify(JSON.parse(readFileSync(file, "utf8"))));
    const outcome = runJq(jq, filter);
    const worker = performance.now() - started;
    process.exitCode = 0;
    const cliStart = performance.now();
    const cli = execFileSync("jq", ["-c", filter, file], { encoding: "utf8", maxBuffer: 1 << 30 });
    const cliMs = performance.now() - cliStart;
    const same = outcome.ok && JSON.stringify(JSON.parse(outcome.text)) === JSON.stringify(JSON.parse(cli));
    console.log(`${filter} | ${worker.toFixed(0)} | ${cliMs.toFixed(0)} | ${(worker / cliMs).toFixed(2)} | ${same}`);
  }
} finally {
  rmSync(folder, { recursive: true, force: true });
}
