// The graph and node views in the real program: from choosing the Graph tab on a document
// whose graph has about 20,000 nodes to the first frame after the 100 warm-up ticks, then
// frame times while the particles move; from choosing the Node tab on a 100 MB document to
// the frame after its cards are built, laid out, measured and fitted.
// Usage: node bench/views/graph_views_program.mjs [path to vellumtide]
import { mkdtempSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { programEnvironment, startXvfb } from "../../e2e/lib/display.mjs";
import { startDriver } from "../../e2e/lib/driver.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const binary = path.resolve(process.argv[2] ?? path.join(here, "..", "..", "build", "release", "host", "vellumtide"));

// 12 graph nodes per record at depth 5, as in the engine's side of this benchmark.
const record = (i) => ({ id: i, name: `item ${i}`, price: i * 0.25, ok: i % 2 === 1, note: null, tags: ["a", "b"], owner: { id: i % 97, city: "Oslo" } });
const documentOf = (count) => JSON.stringify({ rows: Array.from({ length: count }, (_, i) => record(i)) });

const home = mkdtempSync(path.join(tmpdir(), "vellumtide-bench-"));
const xvfb = await startXvfb();
const env = programEnvironment(xvfb.display, home);
const driver = await startDriver(env);
process.env.VELLUMTIDE_E2E_DRIVER_URL = driver.url;
process.env.VELLUMTIDE_E2E_BINARY = binary;
process.env.DISPLAY = env.DISPLAY; // the window title is read through X
const { launch } = await import("../../e2e/lib/program.mjs");

async function withDocument(name, text, body) {
  const file = path.join(home, name);
  writeFileSync(file, text);
  const app = await launch([file]);
  try {
    await app.driver.manage().setTimeouts({ script: 600000 });
    await app.waitForWindowTitle(`Vellumtide — ${name}`);
    // The tree's summary says the document has been parsed.
    await (await app.find("#tour-tab-tree")).click();
    await app.driver.wait(async () => (await app.driver.findElements({ css: ".document-summary__type" })).length > 0, 600000);
    return await body(app, (statSync(file).size / 1048576).toFixed(1));
  } finally {
    await app.quit();
  }
}

const graph = await withDocument("graph.json", documentOf(1666), (app) =>
  app.driver.executeAsyncScript(
    `const done = arguments[0];
     const start = performance.now();
     const poll = () => {
       const view = document.querySelector(".graph-view[data-node-count]");
       const count = view ? Number(view.dataset.nodeCount) : 0;
       if (count < 2) return setTimeout(poll, 5);
       requestAnimationFrame(() => {
         const firstFrame = performance.now() - start;
         const frames = [];
         let last = performance.now();
         const tick = (now) => {
           frames.push(now - last);
           last = now;
           if (frames.length < 120) return requestAnimationFrame(tick);
           frames.sort((a, b) => a - b);
           done({ nodes: count, firstFrameMs: Math.round(firstFrame), medianFrameMs: +frames[60].toFixed(1), p95FrameMs: +frames[114].toFixed(1) });
         };
         requestAnimationFrame(tick);
       });
     };
     document.querySelector("#tour-tab-graph").click();
     poll();`,
  ),
);

const node = await withDocument("cards.json", documentOf(825000), async (app, mb) => {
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
driver.stop();
xvfb.stop();
rmSync(home, { recursive: true, force: true });
