// The graph and node views in the real program: from choosing the Graph tab on a document
// whose graph has about 20,000 nodes to the first frame after the 100 warm-up ticks, then
// frame times while the particles move; from choosing the Node tab on a 100 MB document to
// the frame after its cards are built, laid out, measured and fitted.
// Usage: node bench/views/graph_views_program.mjs [path to vellumtide] [--graph-only]
import { mkdtempSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { startRealProgram } from "../lib/real_program.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const binary = path.resolve(process.argv.slice(2).find((a) => !a.startsWith("--")) ?? path.join(here, "..", "..", "build", "release", "host", "vellumtide"));

// 12 graph nodes per record at depth 5, as in the engine's side of this benchmark.
const record = (i) => ({ id: i, name: `item ${i}`, price: i * 0.25, ok: i % 2 === 1, note: null, tags: ["a", "b"], owner: { id: i % 97, city: "Oslo" } });
const documentOf = (count) => JSON.stringify({ rows: Array.from({ length: count }, (_, i) => record(i)) });

const home = mkdtempSync(path.join(tmpdir(), "vellumtide-bench-"));
const program = await startRealProgram(binary, home);
const { launch } = program;

async function withDocument(name, text, body) {
  const file = path.join(home, name);
  writeFileSync(file, text);
  const app = await launch([file]);
  try {
    await app.driver.manage().setTimeouts({ script: 600000 });
    await app.waitForWindowTitle(`Vellumtide — ${name}`);
    // The tree's info bar says the document has been parsed.
    await (await app.find("#tour-tab-tree")).click();
    await app.driver.wait(async () => /Type: /.test(await (await app.find(".tree-info")).getText()), 600000);
    return await body(app, (statSync(file).size / 1048576).toFixed(1));
  } finally {
    await app.quit();
  }
}

// The page's own marks split the graph's wait: the bridge's answer (with the page's parse
// of its text, timed by wrapping JSON.parse), the layout's warm-up and the first frame. Frames
// are timed twice: while the layout cools down, and once it has stopped and only the
// particles move.
const graph = await withDocument("graph.json", documentOf(1666), (app) =>
  app.driver.executeAsyncScript(
    `const done = arguments[0];
     const parse = JSON.parse;
     const parses = [];
     JSON.parse = function (text, ...rest) {
       const started = performance.now();
       const value = parse.call(this, text, ...rest);
       if (typeof text === "string" && text.length > 100000) parses.push({ chars: text.length, ms: performance.now() - started });
       return value;
     };
     const mark = (name) => performance.getEntriesByName(name).at(-1)?.startTime;
     const frameTimes = (count) => new Promise((resolve) => {
       const frames = [];
       let last = performance.now();
       const tick = (now) => {
         frames.push(now - last);
         last = now;
         if (frames.length < count) return requestAnimationFrame(tick);
         frames.sort((a, b) => a - b);
         resolve({ medianMs: +frames[Math.floor(count / 2)].toFixed(1), p95Ms: +frames[Math.floor(count * 0.95)].toFixed(1) });
       };
       requestAnimationFrame(tick);
     });
     const start = performance.now();
     // The longest the page went without a frame until the graph's first one: how long the
     // window stood frozen.
     let longestGapMs = 0;
     let lastFrame = start;
     const watch = (now) => {
       longestGapMs = Math.max(longestGapMs, now - lastFrame);
       lastFrame = now;
       if (!(mark("graph:first-frame") >= start)) requestAnimationFrame(watch);
     };
     requestAnimationFrame(watch);
     const poll = async () => {
       if (mark("graph:first-frame") === undefined || mark("graph:first-frame") < start) return setTimeout(poll, 5);
       const view = document.querySelector(".graph-view[data-node-count]");
       const request = mark("graph:request"), answer = mark("graph:answer");
       const figures = {
         nodes: Number(view.dataset.nodeCount),
         answerChars: parses.at(-1)?.chars,
         bridgeMs: Math.round(answer - request),
         parseMs: Math.round(parses.at(-1)?.ms ?? NaN),
         layoutMs: Math.round((mark("graph:layout-done") ?? NaN) - (mark("graph:layout-start") ?? NaN)),
         firstFrameMs: Math.round(mark("graph:first-frame") - start),
         longestGapMs: Math.round(longestGapMs),
       };
       figures.coolingFrames = await frameTimes(30);
       // The layout stops at the latest 15 s after its first frame.
       await new Promise((resolve) => setTimeout(resolve, Math.max(0, 15500 - (performance.now() - mark("graph:first-frame")))));
       figures.particleFrames = await frameTimes(60);
       JSON.parse = parse;
       done(figures);
     };
     document.querySelector("#tour-tab-graph").click();
     poll();`,
  ),
);
console.log(JSON.stringify({ graph }));

const node = process.argv.includes("--graph-only") ? null : await withDocument("cards.json", documentOf(825000), async (app, mb) => {
  const figures = await app.driver.executeAsyncScript(
    `const done = arguments[0];
     const start = performance.now();
     const poll = () => {
       const viewport = document.querySelector(".react-flow__viewport");
       const cards = document.querySelectorAll("[data-card-id]").length;
       // Fitted: the viewport has left its starting transform.
       if (cards === 0 || !viewport || viewport.style.transform === "translate(0px, 0px) scale(1)") return setTimeout(poll, 5);
       requestAnimationFrame(() => done({ cards, shownMs: Math.round(performance.now() - start) }));
     };
     document.querySelector("#tour-tab-node").click();
     poll();`,
  );
  return { documentMB: Number(mb), ...figures };
});

console.log(JSON.stringify({ graph, node }));
program.stop();
rmSync(home, { recursive: true, force: true });
