// A 50 MB document through the engine door: the page's whole text sent to the workspace's
// copy once (as a resend does), then parses of that copy on the workspace's worker, a handle
// back, no text carried. Compared with the parse alone (the engine's own time for the same
// text, as the host reports it).
// Usage: node bench/host/engine_door.mjs [path to vellumtide] [runs]
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { startRealProgram } from "../lib/real_program.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const binary = path.resolve(process.argv[2] ?? path.join(here, "..", "..", "build", "release", "host", "vellumtide"));
const runs = Number(process.argv[3] ?? 5);
const TARGET_BYTES = 50 * 1024 * 1024;

const home = mkdtempSync(path.join(tmpdir(), "vellumtide-bench-"));
const program = await startRealProgram(binary, home);
const { launch } = program;

const app = await launch();
try {
  await app.driver.manage().setTimeouts({ script: 600000 });
  const results = await app.driver.executeAsyncScript(
    `const [targetBytes, runs, done] = arguments;
     const call = (method, params, body) =>
       window.__vellumtideHost.call(JSON.stringify({ id: 1, method, params }), body).then((r) => r.result);
     (async () => {
       const row = (i) => ({ id: i, name: "item " + i, price: i * 0.25, tags: ["a", "b\\u00e9"], ok: i % 2 === 0, note: null });
       const sample = JSON.stringify(Array.from({ length: 1000 }, (_, i) => row(i)), null, 1).length / 1000;
       const rows = Array.from({ length: Math.ceil(targetBytes / sample) }, (_, i) => row(i));
       const text = JSON.stringify(rows, null, 1);
       const { workspace } = await call("workspace.start", {});
       // The page's whole text reaches the host once (as a resend would); parses then name
       // the version and carry no text.
       const sendStart = performance.now();
       await call("workspace.set_text", { workspace, version: 1 }, text);
       const send = performance.now() - sendStart;
       const out = [];
       for (let run = 0; run < runs; run++) {
         const start = performance.now();
         const answer = await call("workspace.parse", { workspace, id: run + 1, version: 1 });
         const roundTrip = performance.now() - start;
         await call("engine.release", { handle: answer.data });
         out.push({ bytes: new TextEncoder().encode(text).length, roundTrip, parse: answer.durationMs, send });
       }
       done(out);
     })().catch((e) => done({ failure: String(e) }));`,
    TARGET_BYTES,
    runs,
  );
  if (!Array.isArray(results)) throw new Error(JSON.stringify(results));
  const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const roundTrip = median(results.map((r) => r.roundTrip));
  const parse = median(results.map((r) => r.parse));
  console.log(
    `engine door, ${(results[0].bytes / 1048576).toFixed(1)} MiB: the whole text sent once ${results[0].send.toFixed(0)} ms; ` +
      `a parse of the host's copy round trip ${roundTrip.toFixed(0)} ms, parse alone ${parse} ms, ratio ${(roundTrip / parse).toFixed(2)} (median of ${runs})`,
  );
} finally {
  await app.quit();
  program.stop();
  rmSync(home, { recursive: true, force: true });
}
