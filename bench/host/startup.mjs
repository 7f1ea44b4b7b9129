// Cold start to the viewer page's first paint under Xvfb: from spawning the program to the
// page reporting its first drawn frame (the host prints a line when asked to).
// Usage: node bench/host/startup.mjs [path to vellumtide] [runs]
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { programEnvironment, startXvfb } from "../../e2e/lib/display.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const binary = path.resolve(process.argv[2] ?? path.join(here, "..", "..", "build", "release", "host", "vellumtide"));
const runs = Number(process.argv[3] ?? 7);

function startOnce(env) {
  return new Promise((resolve, reject) => {
    const started = process.hrtime.bigint();
    const program = spawn(binary, [], { env, stdio: ["ignore", "ignore", "pipe"] });
    let text = "";
    const timer = setTimeout(() => {
      program.kill();
      reject(new Error("no first paint within 30 s"));
    }, 30000);
    program.stderr.on("data", (chunk) => {
      text += chunk;
      if (!text.includes("vellumtide: first paint")) return;
      const ms = Number(process.hrtime.bigint() - started) / 1e6;
      clearTimeout(timer);
      program.once("exit", () => resolve(ms));
      program.kill();
    });
  });
}

const xvfb = await startXvfb();
const times = [];
try {
  for (let run = 0; run < runs; run++) {
    // A fresh storage folder each time: nothing of an earlier start is reused.
    const home = mkdtempSync(path.join(tmpdir(), "vellumtide-bench-"));
    const env = { ...programEnvironment(xvfb.display, home), VELLUMTIDE_REPORT_FIRST_PAINT: "1" };
    times.push(await startOnce(env));
    rmSync(home, { recursive: true, force: true });
  }
} finally {
  xvfb.stop();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`cold start to first paint: median ${median.toFixed(0)} ms over ${runs} runs (min ${times[0].toFixed(0)}, max ${times.at(-1).toFixed(0)})`);
