// The graph and node views on a known document: the graph follows the depth slider and
// reports its statistics; the node view draws the cards and its search finds and centres one.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { Key } from "selenium-webdriver";

import { launch } from "../lib/program.mjs";

const DOCUMENT = {
  users: [
    { name: "Ada", langs: ["en", "fr"] },
    { name: "Bob", langs: ["de"] },
  ],
  meta: { a: { deep: { deeper: { deepest: { x: 1 } } } } },
};

let folder;
let app;
before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), "vellumtide-graph-"));
  const file = path.join(folder, "known.json");
  writeFileSync(file, JSON.stringify(DOCUMENT, null, 2));
  app = await launch([file]);
  await app.waitForWindowTitle("Vellumtide — known.json");
});
after(async () => {
  await app?.quit();
  rmSync(folder, { recursive: true, force: true });
});

async function text(css) {
  return (await app.find(css)).getText();
}

async function waitForNodeCount(count, why) {
  const view = await app.find(".graph-view[data-node-count]");
  await app.driver.wait(async () => Number(await view.getAttribute("data-node-count")) === count, 30000, why);
}

test("the graph view draws nodes down to the chosen depth and counts them", async () => {
  await (await app.find("#tour-tab-graph")).click();
  await app.find(".graph-view canvas");
  await waitForNodeCount(16, "depth 5 should draw 16 nodes");
  assert.match(await text(".graph-depth"), /Depth: 5/);

  const slider = await app.find('input[aria-label="Graph depth"]');
  await slider.sendKeys(Key.HOME);
  await waitForNodeCount(3, "depth 1 should draw the root and its two members");
  assert.match(await text(".graph-depth"), /Depth: 1/);
  await slider.sendKeys(Key.END);
  await waitForNodeCount(17, "depth 10 should draw the whole document");

  await (await app.find('button[aria-label="Toggle Stats"]')).click();
  const stats = await text(".graph-stats");
  assert.match(stats, /Total Nodes\s*17/);
  assert.match(stats, /Total Links\s*16/);
  assert.match(stats, /Max Depth\s*6/);
  assert.match(stats, /By Type:\s*Root\s*1\s*Array\s*3\s*Object\s*7\s*String\s*5\s*Number\s*1$/);
  assert.match(await text(".graph-legend"), /LEGEND\s*Root\s*Object\s*Array\s*String\s*Number\s*Boolean\s*Null/);
});

test("the node view draws the cards, and its search highlights and centres the matching card", async () => {
  await (await app.find("#tour-tab-node")).click();
  await app.driver.wait(async () => (await app.driver.findElements({ css: "[data-card-id]" })).length === 9, 30000, "9 cards");
  const table = await app.find('[data-card-id="n1"]');
  assert.equal(await table.getAttribute("textContent"), 'namelangs0"Ada"{2}1"Bob"{1}');
  assert.equal(await (await app.find(".node-view__note")).getAttribute("textContent"), "");
  // Children stand in row order: users (n1) above meta (n4), and the two langs arrays of
  // users' rows (n2, n3) one above the other; each column, its cards centred on one line, to
  // the right of its parent's.
  const boxes = await app.driver.executeScript(
    "return Object.fromEntries([...document.querySelectorAll('[data-card-id]')].map((c) => { const r = c.getBoundingClientRect(); return [c.dataset.cardId, { middle: r.left + r.width / 2, top: r.top }]; }))",
  );
  assert.ok(boxes.n1.top < boxes.n4.top, `users at ${boxes.n1.top}, meta at ${boxes.n4.top}`);
  assert.ok(boxes.n2.top < boxes.n3.top, `the langs at ${boxes.n2.top} and ${boxes.n3.top}`);
  assert.ok(boxes.n0.middle < boxes.n1.middle && Math.abs(boxes.n1.middle - boxes.n4.middle) < 1 && boxes.n1.middle < boxes.n2.middle, "columns by depth");

  const viewport = await app.find(".react-flow__viewport");
  const before = await viewport.getAttribute("style");
  const search = await app.find('input[placeholder="Search JSON"]');
  await search.sendKeys("BOB");
  await app.driver.wait(async () => {
    const lit = await app.driver.findElements({ css: ".card--highlighted" });
    return lit.length === 1 && (await lit[0].getAttribute("data-card-id")) === "n1";
  }, 30000, "only the users table should match bob");
  await search.sendKeys(Key.ENTER);
  await app.driver.wait(async () => (await viewport.getAttribute("style")) !== before, 30000, "Enter should move the view");
  await app.driver.wait(async () => /scale\(1\.05\)/.test(await viewport.getAttribute("style")), 30000, "zoom 1.05");

  await search.clear();
  await search.sendKeys("nothing like it");
  await app.driver.wait(async () => (await app.driver.findElements({ css: ".card--highlighted" })).length === 0, 30000);

  const mapButton = await app.find(".node-view__map-button");
  assert.equal(await mapButton.getText(), "Map");
  await mapButton.click();
  await app.find(".react-flow__minimap");
  assert.equal(await mapButton.getText(), "Hide map");
});
