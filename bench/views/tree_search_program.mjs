// Tree search in the real program on a 20 MB document of 58,614 records, in performance
// mode: from the last key of a query to the match count shown in the search bar, then from
// Enter to the next match selected and in sight (expanded, past the child cap, scrolled to).
// Usage: node bench/views/tree_search_program.mjs [path to vellumtide]
import { mkdtempSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { Key } from "selenium-webdriver";

import { startRealProgram } from "../lib/real_program.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const binary = path.resolve(process.argv[2] ?? path.join(here, "..", "..", "build", "release", "host", "vellumtide"));

const RECORDS = 58614;
const record = (i) => ({
  id: i,
  name: `user ${i}`,
  email: `user${i}@example.org`,
  active: i % 3 !== 0,
  score: (i % 997) + 0.5,
  tags: ["alpha", "beta", i % 2 ? "odd" : "even"],
  address: { street: `${i % 500} Harbour Road`, city: "Town", zip: String(10000 + (i % 89999)), country: "Norway" },
  note: "A plain record of the export, long enough to make the file as large as a real one.",
});

const home = mkdtempSync(path.join(tmpdir(), "vellumtide-bench-"));
const program = await startRealProgram(binary, home);
const file = path.join(home, "records20.json");
writeFileSync(file, JSON.stringify(Array.from({ length: RECORDS }, (_, i) => record(i)), null, 1));
const app = await program.launch([file]);
const figures = { documentMB: Number((statSync(file).size / 1048576).toFixed(1)), records: RECORDS };
try {
  await app.driver.manage().setTimeouts({ script: 120000 });
  await app.waitForWindowTitle("Vellumtide — records20.json");
  await (await app.find("#tour-tab-tree")).click();
  await app.driver.wait(async () => /Type: /.test(await (await app.find(".tree-info")).getText()), 600000);
  figures.performanceMode = (await app.driver.findElements({ css: ".tree-notice" })).length > 0;
  await (await app.find("[data-path='$']")).sendKeys(Key.chord(Key.CONTROL, "f"));
  const input = await app.find(".tree-search input");

  // The page notes each key and each change of the count.
  await app.driver.executeScript(`
    window.__search = { lastKey: 0, changes: [] };
    document.addEventListener("keydown", () => { window.__search.lastKey = performance.now(); }, true);
    new MutationObserver(() => {
      const count = document.querySelector(".tree-search__count")?.textContent ?? null;
      if (count !== window.__search.changes.at(-1)?.[1]) window.__search.changes.push([performance.now(), count]);
    }).observe(document.querySelector(".tree-search"), { subtree: true, childList: true, characterData: true });`);
  // The last key of each changes the count.
  for (const [query, matches] of [["58000", 5], ["user 1", 11111]]) {
    await input.sendKeys(Key.chord(Key.CONTROL, "a"), Key.BACK_SPACE);
    await app.driver.sleep(1500);
    await app.driver.executeScript("window.__search.changes = []");
    await input.sendKeys(query);
    const countMs = await app.driver.executeAsyncScript(`const [matches, done] = arguments;
      const expected = matches.toLocaleString() + " matches";
      const settle = () => {
        const { lastKey, changes } = window.__search;
        const shown = changes.find(([, count]) => count === expected);
        if (!shown) return setTimeout(settle, 20);
        done(Math.round(shown[0] - lastKey));
      };
      settle();`, matches);
    // Enter: the next match selected and in the rows' sight.
    const step = await app.driver.executeAsyncScript(`const done = arguments[0];
      const input = document.querySelector(".tree-search input");
      const before = document.querySelector("[role=treeitem][aria-selected=true]")?.dataset.path ?? null;
      const start = performance.now();
      const watch = () => {
        const row = document.querySelector("[role=treeitem][aria-selected=true]");
        const view = document.querySelector(".tree-rows").getBoundingClientRect();
        const box = row?.getBoundingClientRect();
        if (row && row.dataset.path !== before && box.top >= view.top && box.bottom <= view.bottom)
          return done({ revealMs: Math.round(performance.now() - start), revealed: row.dataset.path, then: document.querySelector(".tree-search__count").textContent });
        requestAnimationFrame(watch);
      };
      input.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
      requestAnimationFrame(watch);`);
    figures[query] = { countMs, matches, ...step };
    console.log(JSON.stringify({ [query]: figures[query] }));
  }
} finally {
  await app.quit();
  program.stop();
  rmSync(home, { recursive: true, force: true });
}
console.log(JSON.stringify(figures));
