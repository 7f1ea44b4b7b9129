// The tree, table and statistics views in the real program: the tree's search, Expand and
// Collapse all, keyboard, the row menu's Escape and Copy path with its confirmation; a search
// that steps to a match past the child cap and a list's "more" row; a table with missing keys;
// the figures of a known document. With VIEWS_SHOTS set to a folder, each view is photographed
// in both themes.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import path from "node:path";
import { test } from "node:test";

import { Key } from "selenium-webdriver";

import { clipboardText } from "../lib/clipboard.mjs";
import { withProgram } from "../lib/program.mjs";

const CHANGED_KEYS = ["json-viewer-view-type", "vellumtide-theme"];

// The program on a launch file holding `value`, once the file is open; the preferences the
// test changed are removed afterwards.
async function withDocument(name, value, body) {
  await withProgram({ text: JSON.stringify(value, null, 2), name, forget: CHANGED_KEYS }, async (app) => {
    await app.find(".page--viewer .monaco-editor");
    await app.waitForWindowTitle(`Vellumtide — ${name}`);
    await body(app);
  });
}

const rowPaths = (app) => app.driver.executeScript("return [...document.querySelectorAll('[role=tree] [role=treeitem]')].map((r) => r.dataset.path)");
const text = (app, css) => app.driver.executeScript("return document.querySelector(arguments[0])?.textContent ?? null", css);

async function waitForRows(app, expected, why) {
  let last;
  await app.driver
    .wait(async () => JSON.stringify((last = await rowPaths(app))) === JSON.stringify(expected), 20000)
    .catch(() => assert.fail(`${why}: rows ${JSON.stringify(last)}, expected ${JSON.stringify(expected)}`));
}

async function clickButton(app, label) {
  const [button] = await app.driver.findElements({ xpath: `//button[normalize-space()='${label}' or @aria-label='${label}']` });
  assert.ok(button, `no button ${label}`);
  await button.click();
}

async function photograph(app, name) {
  const shots = process.env.VIEWS_SHOTS;
  if (!shots) return;
  for (const theme of ["light", "dark"]) {
    await app.driver.executeScript("window.dispatchEvent(new CustomEvent('vellumtide-theme-change', { detail: arguments[0] }))", theme);
    await app.driver.sleep(300);
    execFileSync("import", ["-window", "root", path.join(shots, `${name}-${theme}.png`)]);
  }
  await app.driver.executeScript("window.dispatchEvent(new CustomEvent('vellumtide-theme-change', { detail: 'light' }))");
}

const people = { users: [{ name: "Alice", age: 3, tags: ["x"] }, { name: "Bob" }], count: 2 };

test("the tree searches, expands and collapses all, moves with the keyboard, closes its menu on Escape and copies a path", async () => {
  await withDocument("people.json", people, async (app) => {
    await (await app.find("#tour-tab-tree")).click();
    await waitForRows(app, ["$", "$.users", "$.count"], "first rows");
    assert.match(await text(app, ".tree-info"), /Path: \$Type: objectNodes: 10Depth: 4/);

    await (await app.find("[data-path='$']")).sendKeys(Key.chord(Key.CONTROL, "f"));
    const input = await app.find(".tree-search input");
    await input.sendKeys("ALICE");
    await waitForRows(app, ["$", "$.users", "$.users[0]", "$.users[0].name", "$.users[0].age", "$.users[0].tags"], "search");
    assert.equal(await text(app, ".tree-search [role=status]"), "Viewing filtered results");
    assert.equal(await app.driver.executeScript("return document.querySelector('[data-path=\"$.users[0].name\"]').classList.contains('tree-row--match')"), true);
    await input.sendKeys("zzz");
    await waitForRows(app, [], "no match");
    assert.equal(await text(app, ".tree-search [role=status]"), "No results found");
    await clickButton(app, "Close Search");
    // Typing searched "a" on the way, which opened the second user too.
    await waitForRows(app, ["$", "$.users", "$.users[0]", "$.users[0].name", "$.users[0].age", "$.users[0].tags", "$.users[1]", "$.users[1].name", "$.count"], "branches stay open");

    await clickButton(app, "Collapse all");
    await waitForRows(app, ["$", "$.users", "$.count"], "collapse all");
    await clickButton(app, "Expand all");
    await waitForRows(app, ["$", "$.users", "$.users[0]", "$.users[0].name", "$.users[0].age", "$.users[0].tags", "$.users[0].tags[0]", "$.users[1]", "$.users[1].name", "$.count"], "expand all");
    await photograph(app, "tree");
    await clickButton(app, "Collapse all");
    await waitForRows(app, ["$", "$.users", "$.count"], "collapse all again");

    // Keyboard: down to users, open it, down to its first element, then back up.
    await (await app.find("[data-path='$']")).click(); // selects and closes the root
    await waitForRows(app, ["$"], "root closed");
    const root = await app.find("[data-path='$']");
    await root.sendKeys(Key.ARROW_RIGHT);
    await waitForRows(app, ["$", "$.users", "$.count"], "right opens");
    await (await app.find("[data-path='$']")).sendKeys(Key.ARROW_DOWN);
    await app.driver.wait(async () => (await app.driver.executeScript("return document.activeElement?.dataset.path")) === "$.users", 10000, "down moves the focus");
    await app.driver.executeScript("return document.activeElement").then((row) => row.sendKeys(Key.ENTER));
    await waitForRows(app, ["$", "$.users", "$.users[0]", "$.users[1]", "$.count"], "enter toggles");
    assert.match(await text(app, ".tree-info"), /Path: \$\.usersType: array/);
    await (await app.find("[data-path='$.users']")).sendKeys(Key.ARROW_LEFT);
    await waitForRows(app, ["$", "$.users", "$.count"], "left closes");
    await (await app.find("[data-path='$.users']")).sendKeys(Key.ARROW_UP);
    await app.driver.wait(async () => (await app.driver.executeScript("return document.activeElement?.dataset.path")) === "$", 10000, "up moves the focus");

    // Escape closes the row's menu.
    await app.driver.actions().contextClick(await app.find("[data-path='$.count']")).perform();
    await app.find(".tree-menu");
    await app.driver.actions().sendKeys(Key.ESCAPE).perform();
    await app.driver.wait(async () => (await text(app, ".tree-menu")) === null, 5000, "Escape closes the menu");

    // Copy path from the row's menu lands on the real clipboard, and the entry says so.
    await app.driver.actions().contextClick(await app.find("[data-path='$.count']")).perform();
    await clickButton(app, "Copy path");
    await app.driver.wait(() => clipboardText() === "$.count", 10000, "Copy path");
    await app.driver.wait(async () => (await text(app, ".tree-menu")) === "Copy valueCopiedCopy JSON snippet", 5000, "the copy's check mark");
    await app.driver.wait(async () => (await text(app, ".tree-menu")) === null, 5000, "the menu closes after the mark");
  });
});

test("tree search steps with Enter to a match past the child cap, and a more row lists the next batch", async () => {
  const records = Array.from({ length: 300 }, (_, i) => ({ id: i, tag: "hay" }));
  await withDocument("records300.json", records, async (app) => {
    await (await app.find("#tour-tab-tree")).click();
    await app.find("[data-path='$']");
    assert.match(await text(app, ".tree-notice"), /^Performance mode/);
    await (await app.find("[data-path='$']")).sendKeys(Key.chord(Key.CONTROL, "f"));
    const input = await app.find(".tree-search input");
    // "150" is element 150's key and its id: the root lists its children in full, capped at 100.
    await input.sendKeys("150");
    await app.driver.wait(async () => (await text(app, ".tree-search__count")) === "2 matches", 20000, "the match count");
    const toEnd = () => app.driver.executeScript("document.querySelector('.tree-rows').scrollTop = 1e6");
    await toEnd();
    await app.driver.wait(async () => (await text(app, "[data-more='$']")) !== null, 20000, "the more row");
    assert.equal(await text(app, "[data-more='$']"), "…200 more");
    assert.equal(await text(app, "[data-path='$[99]']"), "▶99{2}");
    assert.equal(await app.driver.executeScript("return document.querySelector(\"[data-path='$[150]']\")"), null);

    const selectedInSight = (path) => app.driver.executeScript(`const row = document.querySelector('[data-path="' + arguments[0] + '"]');
      if (!row || row.getAttribute('aria-selected') !== 'true') return false;
      const box = row.getBoundingClientRect(), view = document.querySelector('.tree-rows').getBoundingClientRect();
      return box.top >= view.top && box.bottom <= view.bottom;`, path);
    await input.sendKeys(Key.ENTER);
    await app.driver.wait(() => selectedInSight("$[150]"), 20000, "Enter reveals $[150] in sight");
    assert.equal(await text(app, ".tree-search__count"), "1 of 2");
    assert.equal(await app.driver.executeScript("return document.activeElement === arguments[0]", input), true);
    await input.sendKeys(Key.ENTER);
    await app.driver.wait(() => selectedInSight("$[150].id"), 20000, "Enter again: the id");
    assert.equal(await text(app, ".tree-search__count"), "2 of 2");
    await input.sendKeys(Key.chord(Key.SHIFT, Key.ENTER));
    await app.driver.wait(() => selectedInSight("$[150]"), 20000, "Shift+Enter goes back");
    await clickButton(app, "Next match");
    await app.driver.wait(() => selectedInSight("$[150].id"), 20000, "the Next match button");
    await photograph(app, "tree-search-past-cap");

    // The reveal listed 100..199; the rest waits behind one more row.
    let more = null;
    await app.driver.wait(async () => {
      await toEnd(); // the rows may still grow after a scroll
      return (more = await text(app, "[data-more='$']")) === "…100 more";
    }, 20000).catch(() => assert.fail(`the rest behind one more row: saw ${JSON.stringify(more)}`));
    await (await app.find("[data-more='$']")).click();
    await app.driver.wait(async () => {
      await toEnd();
      return (await text(app, "[data-path='$[299]']")) !== null;
    }, 20000, "the last batch");
    assert.equal(await text(app, "[data-more='$']"), null);
  });
});

test("a table of records shows the union of keys and a dash for a missing key", async () => {
  await withDocument("records.json", [{ a: 1, b: 2 }, { a: 3, c: "long ".repeat(80) }, { b: null }], async (app) => {
    await (await app.find("#tour-tab-table")).click();
    await app.find(".data-table--records");
    const headers = await app.driver.executeScript("return [...document.querySelectorAll('.data-table--records th')].map((h) => h.textContent)");
    assert.deepEqual(headers, ["#", "a", "b", "c"]);
    const grid = await app.driver.executeScript("return [...document.querySelectorAll('.data-table--records tbody tr')].map((r) => [...r.cells].map((c) => c.textContent))");
    assert.deepEqual(grid[0], ["0", "1", "2", "—"]);
    assert.equal(grid[1][2], "—");
    assert.equal(grid[2][2], "null");
    assert.match(grid[1][3], /truncated · 400 chars$/);
    assert.match(await text(app, ".table-view__banner"), /^Readability view — 3 columns are the union of keys across 3 rows\./);
    await photograph(app, "table");
  });
});

// A people list: each record has an address object, drawn as a nested table in its cell.
const PEOPLE = Array.from({ length: 30 }, (_, i) => ({
  id: i + 1,
  name: `Person ${i + 1}`,
  username: `user${i + 1}`,
  email: `person${i + 1}@example.org`,
  phone: `555-01${String(i).padStart(2, "0")}`,
  website: `site${i + 1}.example`,
  balance: 1234567.25 + i,
  address: { street: `${100 + i} Main Street`, city: "Springfield", zipcode: `9${String(i).padStart(4, "0")}` },
}));

test("a people list in the table shows its nested values at 1280 and 960 pixels", async () => {
  await withDocument("people-list.json", PEOPLE, async (app) => {
    await (await app.find("#tour-tab-table")).click();
    await app.find(".data-table--records .data-table--members");
    for (const width of [1280, 960]) {
      await app.narrowWindow(width);
      await app.driver.sleep(300);
      const seen = await app.driver.executeScript(`
        const row = document.querySelector(".data-table--records > tbody > tr");
        const nested = [...row.querySelectorAll(".data-table--members tbody tr")].map((tr) => {
          const [key, value] = tr.cells;
          return { key: key.textContent, value: value.textContent, width: value.clientWidth, cut: value.scrollWidth > value.clientWidth };
        });
        const number = row.cells[7].querySelector(".tree-value--number"); // the balance
        const headers = [...document.querySelectorAll(".data-table--records > thead th")].filter((th) => th.scrollWidth > th.clientWidth).map((th) => th.textContent);
        return { nested, numberLines: number.getClientRects().length, numberHeight: number.getBoundingClientRect().height, lineHeight: parseFloat(getComputedStyle(number).lineHeight) || 20, headers, badges: row.querySelectorAll(".table-badge").length };`);
      assert.deepEqual(seen.nested.map((r) => [r.key, r.value]), [["street", '"100 Main Street"'], ["city", '"Springfield"'], ["zipcode", '"90000"']], `${width} px`);
      for (const cell of seen.nested) assert.ok(cell.width >= 40 && !cell.cut, `${width} px: the value of ${cell.key} is ${cell.width} px wide${cell.cut ? " and cut" : ""}`);
      assert.ok(seen.numberLines === 1 && seen.numberHeight < 1.5 * seen.lineHeight, `${width} px: the balance wraps`);
      assert.deepEqual(seen.headers, [], `${width} px: headers cut`);
      assert.equal(seen.badges, 0, `${width} px: no string was cut`);
      await photograph(app, `table-people-${width}`);
    }
  });
});

test("the statistics of a known document", async () => {
  await withDocument("stats.json", { a: [true, null], s: "\u{1F600}" }, async (app) => {
    await (await app.find("#tour-tab-stats")).click();
    await app.find(".stats-card");
    const cards = await app.driver.executeScript(
      "return Object.fromEntries([...document.querySelectorAll('.stats-card')].map((c) => [c.dataset.label, c.querySelector('.stats-card__value').textContent]))",
    );
    assert.deepEqual(cards, { "Total Keys": "2", "Total Values": "5", "Max Depth": "2", Arrays: "1", Objects: "1", Strings: "1", Numbers: "0", Booleans: "1", Nulls: "1" });
    const bars = await app.driver.executeScript("return [...document.querySelectorAll('.stats-bar')].map((b) => b.textContent)");
    assert.deepEqual(bars, ["Object1", "Array1", "Boolean1", "Null1", "String1"]);
    assert.match(await text(app, ".stats-metrics"), /Total String Length2 charsAverage Depth1\.20Structure ComplexityLow/);
    await photograph(app, "stats");
  });
});
