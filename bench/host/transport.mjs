// Host → page transport for whole texts, side by side in the real program: a file's text
// as a JSON-quoted bridge reply (the read_text_file_path command) against the same text
// handed over as a response on the program's own scheme and read with `fetch`
// (file.read_text), read out with `.text()` or as bytes decoded by TextDecoder, and against
// the web process's extension reading the memory file the host handed it
// (`__vellumtideTakeText`) and TextDecoder. Each
// route's text is checked against the file before its time counts. Routes measured once and
// dropped are in the README's benchmark table.
// Usage: node bench/host/transport.mjs [path to vellumtide] [MiB] [runs]
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { startRealProgram } from "../lib/real_program.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const binary = path.resolve(process.argv[2] ?? path.join(here, "..", "..", "build", "release", "host", "vellumtide"));
const mebibytes = Number(process.argv[3] ?? 50);
const runs = Number(process.argv[4] ?? 3);

const home = mkdtempSync(path.join(tmpdir(), "vellumtide-bench-"));
const file = path.join(home, "big.json");
// JSON with quotes, escapes and non-ASCII text: what quoting into a reply has to work on.
const row = (i) => JSON.stringify({ id: i, name: `item "${i}" é`, path: "C:\\data\\x", ok: i % 2 === 0 });
const rows = [];
for (let size = 0, i = 0; size < mebibytes * 1048576; i++) {
  rows.push(row(i));
  size += rows[rows.length - 1].length + 2;
}
writeFileSync(file, `[\n${rows.join(",\n")}\n]`);
const bytes = readFileSync(file).length;
const expectedLength = readFileSync(file, "utf8").length;

const program = await startRealProgram(binary, home);
const { launch } = program;

// Each returns [milliseconds, the text's length in UTF-16 units] measured in the page.
const ROUTES = {
  "JSON reply": `
    const host = window.__vellumtideHost;
    const started = performance.now();
    const reply = await host.call(JSON.stringify({ id: 1, method: "command", params: { name: "read_text_file_path", args: { path } } }));
    return [performance.now() - started, reply.result.length];`,
  "extension reads a memory file": `
    const host = window.__vellumtideHost;
    const started = performance.now();
    const reply = await host.call(JSON.stringify({ id: 1, method: "file.read_text", params: { path } }));
    const bytes = window.__vellumtideTakeText(reply.result.text.slice(reply.result.text.lastIndexOf("/") + 1));
    const text = new TextDecoder("utf-8", { ignoreBOM: true }).decode(bytes);
    return [performance.now() - started, text.length];`,
  "fetch, .text()": `
    const host = window.__vellumtideHost;
    const started = performance.now();
    const reply = await host.call(JSON.stringify({ id: 1, method: "file.read_text", params: { path } }));
    const text = await (await fetch(reply.result.text)).text();
    return [performance.now() - started, text.length];`,
  "fetch, arrayBuffer + TextDecoder": `
    const host = window.__vellumtideHost;
    const started = performance.now();
    const reply = await host.call(JSON.stringify({ id: 1, method: "file.read_text", params: { path } }));
    const response = await fetch(reply.result.text);
    const text = new TextDecoder("utf-8", { ignoreBOM: true }).decode(await response.arrayBuffer());
    return [performance.now() - started, text.length];`,
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const app = await launch();
try {
  await app.driver.manage().setTimeouts({ script: 600000 });
  console.log(`${(bytes / 1048576).toFixed(1)} MiB file, ${runs} runs each, median`);
  for (const [name, body] of Object.entries(ROUTES)) {
    const times = [];
    for (let run = 0; run < runs; run++) {
      const [ms, length] = await app.driver.executeAsyncScript(
        `const [path, done] = arguments; (async () => { ${body} })().then(done, (e) => done([NaN, String(e)]));`,
        file,
      );
      if (length !== expectedLength) throw new Error(`${name}: the page got ${length} units, the file has ${expectedLength}`);
      times.push(ms);
    }
    const ms = median(times);
    console.log(`${name.padEnd(34)} ${ms.toFixed(0).padStart(6)} ms  ${(bytes / 1048576 / (ms / 1000)).toFixed(0).padStart(5)} MB/s`);
  }
} finally {
  await app.quit();
  program.stop();
  rmSync(home, { recursive: true, force: true });
}
