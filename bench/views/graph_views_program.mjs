// The graph and node views in the real program: from choosing the Graph tab on documents
// whose graphs have about 20,000 and 50,000 nodes to the first frame and to the layout at
// rest, then frame times while the view is panned; from choosing the Node tab on a 100 MB
// document (50 cards) and on a document of 311 cards (cut at 250) to the frame after the
// cards are built, laid out, measured and fitted.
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
    await app.find("#tour-tab-tree");
    await app.driver.executeScript("document.querySelector('#tour-tab-tree').click()");
    await app.driver.wait(async () => /Type: /.test(await (await app.find(".tree-info")).getText()), 600000);
    return await body(app, (statSync(file).size / 1048576).toFixed(1));
  } finally {
    await app.quit();
  }
}

// The page's own marks split the graph's wait: the bridge's answer, the first frame (drawn
// from the layout's seed) and the layout at rest. Frames are timed twice: while the layout
// relaxes, and at rest while the view is panned by dragging the background.
const FIGURES = `
  const mark = (name) => performance.getEntriesByName(name).at(-1)?.startTime;
  window.__frames = (count) => new Promise((resolve) => {
    const frames = [];
    let last = performance.now();
    const tick = (now) => {
      frames.push(now - last);
      last = now;
      if (frames.length < count) return requestAnimationFrame(tick);
      frames.sort((a, b) => a - b);
      resolve({ medianMs: +frames[Math.floor(count / 2)].toFixed(1), p95Ms: +frames[Math.floor(count * 0.95)].toFixed(1), worstMs: +frames.at(-1).toFixed(1) });
    };
    requestAnimationFrame(tick);
  });
  window.__graphMark = mark;`;

async function graphFigures(app) {
  await app.driver.executeScript(FIGURES);
  const figures = await app.driver.executeAsyncScript(
    `const done = arguments[0];
     const mark = window.__graphMark;
     const start = performance.now();
     // The longest the page went without a frame until the layout came to rest.
     let longestGapMs = 0;
     let lastFrame = start;
     const watch = (now) => {
       longestGapMs = Math.max(longestGapMs, now - lastFrame);
       lastFrame = now;
       if (!(mark("graph:layout-at-rest") >= start)) requestAnimationFrame(watch);
     };
     requestAnimationFrame(watch);
     let relaxing = null;
     const poll = async () => {
       const first = mark("graph:first-frame");
       if (!(first >= start)) return setTimeout(poll, 5);
       relaxing ??= window.__frames(10);
       if (!(mark("graph:layout-at-rest") >= start)) return setTimeout(poll, 5);
       const view = document.querySelector(".graph-view[data-node-count]");
       done({
         nodes: Number(view.dataset.nodeCount),
         bridgeMs: Math.round(mark("graph:answer") - mark("graph:request")),
         answerMs: Math.round(mark("graph:answer") - start),
         seedMs: Math.round(mark("graph:layout-seeded") - start),
         firstFrameMs: Math.round(first - start),
         atRestMs: Math.round(mark("graph:layout-at-rest") - start),
         longestGapMs: Math.round(longestGapMs),
         relaxingFrames: await relaxing,
       });
     };
     document.querySelector("#tour-tab-graph").click();
     poll();`,
  );
  // At rest: drag the background from the canvas's left edge, away from the graph's middle,
  // while the page times its frames.
  await app.driver.sleep(500);
  await app.driver.executeScript("window.__panFrames = window.__frames(60)");
  const canvas = await app.find(".graph-view canvas");
  const rect = await canvas.getRect();
  // One chain of moves, so the pan never rests long enough for the layers to be redrawn.
  const actions = app.driver.actions({ async: true }).move({ origin: canvas, x: Math.round(-rect.width / 2 + 15), y: 0 }).press();
  for (let step = 0; step < 60; ++step) actions.move({ origin: "pointer", x: 5, y: step % 2 ? 3 : -3, duration: 16 });
  await actions.release().perform();
  figures.panFrames = await app.driver.executeAsyncScript("window.__panFrames.then(arguments[0])");
  return figures;
}

const graph = {};
for (const [name, records] of [["20k", 1666], ["50k", 4166]]) {
  graph[name] = await withDocument(`graph-${name}.json`, documentOf(records), (app) => graphFigures(app));
  console.log(JSON.stringify({ [name]: graph[name] }));
}

// From the Node tab to the frame after the cards are built, laid out, measured and fitted.
const NODE_FIGURES = `const done = arguments[0];
  const start = performance.now();
  const poll = () => {
    const viewport = document.querySelector(".react-flow__viewport");
    const cards = document.querySelectorAll("[data-card-id]").length;
    // Fitted: the viewport has left its starting transform.
    if (cards === 0 || !viewport || viewport.style.transform === "translate(0px, 0px) scale(1)") return setTimeout(poll, 5);
    requestAnimationFrame(() => done({ cards, shownMs: Math.round(performance.now() - start) }));
  };
  document.querySelector("#tour-tab-node").click();
  poll();`;

// 1 + 10 + 300 cards uncut: ten lists of thirty pairs, so the diagram reaches its cap of 250.
const capped = Object.fromEntries(Array.from({ length: 10 }, (_, g) => [`g${g}`, Array.from({ length: 30 }, (_, i) => [g, i])]));

const node = {};
if (!process.argv.includes("--graph-only")) {
  for (const [name, text] of [["cards", documentOf(825000)], ["cards250", JSON.stringify(capped)]]) {
    node[name] = await withDocument(`${name}.json`, text, async (app, mb) => ({ documentMB: Number(mb), ...(await app.driver.executeAsyncScript(NODE_FIGURES)) }));
    console.log(JSON.stringify({ [name]: node[name] }));
  }
}

console.log(JSON.stringify({ graph, node }));
program.stop();
rmSync(home, { recursive: true, force: true });
