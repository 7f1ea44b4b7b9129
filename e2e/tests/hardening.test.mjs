// What a hostile page or a hostile file can do: the page reaches nothing outside the program,
// only the program's own top page is answered by the host, the web process runs in its
// sandbox, and reads of files that never end or block fail at once.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { typeInEditor } from "../lib/editor.mjs";
import { descendants, processName, programProcess } from "../lib/processes.mjs";
import { launch } from "../lib/program.mjs";

let app;
let folder;
let server;
const requests = [];
before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), "vellumtide-hardening-"));
  server = createServer((request, response) => {
    requests.push(request.url);
    response.end("x");
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  app = await launch();
});
after(async () => {
  await app.quit();
  server.close();
  rmSync(folder, { recursive: true, force: true });
});

test("the page reaches no address outside the program", async () => {
  const base = `http://127.0.0.1:${server.address().port}`;
  await app.driver.executeScript(`
    const base = arguments[0];
    const quietly = (f) => { try { const p = f(); if (p && p.catch) p.catch(() => {}); } catch {} };
    quietly(() => fetch(base + "/fetch"));
    quietly(() => navigator.sendBeacon(base + "/beacon", "x"));
    quietly(() => { const x = new XMLHttpRequest(); x.open("GET", base + "/xhr"); x.send(); });
    quietly(() => new WebSocket(base.replace("http", "ws") + "/socket"));
    quietly(() => new EventSource(base + "/events"));
    quietly(() => new Worker(base + "/worker.js"));
    const add = (tag, attributes) => quietly(() => {
      const element = document.createElement(tag);
      Object.assign(element, attributes);
      document.body.append(element);
    });
    add("img", { src: base + "/image.png" });
    add("script", { src: base + "/script.js" });
    add("link", { rel: "stylesheet", href: base + "/style.css" });
    add("iframe", { src: base + "/frame" });
    add("audio", { src: base + "/audio.mp3", autoplay: true });
    const style = document.createElement("style");
    style.textContent = "@font-face { font-family: Away; src: url(" + base + "/font.woff2); } body { font-family: Away; }";
    document.head.append(style);
    quietly(() => window.open(base + "/window"));`, base);
  await new Promise((resolve) => setTimeout(resolve, 2000));
  assert.deepEqual(requests, []);
});

test("the interface's own editor workers and WebAssembly still run", async () => {
  // The JSON worker comes from the program's own scheme; its diagnostics draw the squiggle.
  await typeInEditor(app, '{"a": }');
  await app.find(".page--viewer .monaco-editor .squiggly-error");
  // The jq worker, held to the page's policy as its own response says, compiles its WebAssembly.
  const jq = await app.driver.executeAsyncScript(`
    const done = arguments[0];
    const worker = new Worker("/assets/jq.worker.js");
    worker.onmessage = (event) => { worker.terminate(); done(event.data.type === "ready" ? "ran" : JSON.stringify(event.data)); };
    worker.onerror = (event) => done("worker failed: " + event.message);`);
  assert.equal(jq, "ran");
});

test("a text handed to the page runs neither as a worker nor as a script", async () => {
  const base = `http://127.0.0.1:${server.address().port}`;
  const file = path.join(folder, "hostile.js");
  writeFileSync(file, `fetch("${base}/from-text").catch(() => {}); self.postMessage("ran"); window.__textRan = true;`);
  const outcome = await app.driver.executeAsyncScript(`
    const [file, done] = arguments;
    const handOver = async () => {
      const answer = await window.__vellumtideHost.call(JSON.stringify({ id: 1, method: "file.read_text", params: { path: file } }));
      return answer.result.text;
    };
    (async () => {
      const response = await fetch(await handOver());
      const headers = [response.headers.get("content-type"), response.headers.get("x-content-type-options"),
                       response.headers.get("content-security-policy") !== null];
      const at = await handOver();
      const worker = await new Promise((resolve) => {
        try {
          const started = new Worker(at);
          started.onmessage = () => resolve("ran");
          started.onerror = () => resolve("refused");
        } catch {
          resolve("refused");
        }
        setTimeout(() => resolve("silent"), 2000);
      });
      const script = document.createElement("script");
      script.src = await handOver();
      document.body.append(script);
      await new Promise((resolve) => setTimeout(resolve, 1000));
      done({ headers, worker, script: window.__textRan === true });
    })().catch((failure) => done({ failure: String(failure) }));`, file);
  assert.deepEqual(outcome, { headers: ["text/plain; charset=utf-8", "nosniff", true], worker: "refused", script: false });
  assert.deepEqual(requests.filter((url) => url === "/from-text"), []);
  rmSync(file);
});

test("the host answers only the program's own top page", async () => {
  const answers = await app.driver.executeAsyncScript(`
    const done = arguments[0];
    const envelope = JSON.stringify({ id: 1, method: "desktop_app_version", params: {} });
    const ask = (handler) => handler.postMessage({ envelope }).then((r) => "answered " + JSON.stringify(r), () => "refused");
    const frame = document.createElement("iframe");
    document.body.append(frame);
    (async () => {
      const own = await window.__vellumtideHost.call(envelope);
      done([await ask(frame.contentWindow.webkit.messageHandlers.vellumtide), await ask(window.webkit.messageHandlers.vellumtide), own.result]);
    })().catch((error) => done(String(error)));`);
  assert.deepEqual(answers, ["refused", "refused", "0.1.8"]);
});

test("the web process runs in its sandbox", () => {
  const own = programProcess();
  assert.ok(own, "the program's process was not found");
  const names = descendants(own).map(processName);
  assert.ok(names.includes("bwrap"), `no sandbox among ${names.join(", ")}`);
});

test("reads of pipes, endless devices and huge files fail at once", async () => {
  const pipe = path.join(folder, "pipe.json");
  execFileSync("mkfifo", [pipe]);
  const sparse = path.join(folder, "huge.json");
  execFileSync("truncate", ["-s", "1T", sparse]);
  const cases = [
    [pipe, "Only regular files can be opened; this is a device, pipe or socket."],
    ["/dev/zero", "Only regular files can be opened; this is a device, pipe or socket."],
    // Refused by the memory available, whatever this machine has: both sizes are named.
    [sparse, /^This file is too large to open with the memory available: it is 1\.1 TB \(1099511627776 bytes\), opening it needs about 3 times that, and [\d.]+ [kMGT]?B \(\d+ bytes\) is available\.$/],
    [`${folder}/a.json\u0000b`, "A file path cannot hold the character U+0000."],
  ];
  for (const [file, error] of cases) {
    const answer = await app.command("read_text_file_path", { path: file });
    assert.deepEqual({ ...answer, error: undefined }, { id: 1, ok: false, error: undefined }, file);
    if (error instanceof RegExp) assert.match(answer.error, error, file);
    else assert.equal(answer.error, error, file);
  }
  assert.deepEqual(await app.command("write_text_file_path", { path: `${folder}/b.json\u0000c`, contents: "x" }),
    { id: 1, ok: false, error: "A file path cannot hold the character U+0000." });
  assert.deepEqual(readdirSync(folder).sort(), ["huge.json", "pipe.json"]);
});
