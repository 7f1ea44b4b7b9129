// The first run: the guided tour a second after the workspace opens, the what's-new notice
// after it, the tour again from the logo, and news from the automatic update check waiting
// for both.
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { after, before, test } from "node:test";

import { Key } from "selenium-webdriver";

import { typeKeys } from "../lib/keys.mjs";
import { launch } from "../lib/program.mjs";

const TOUR_KEY = "vellumtide-tour-completed-v3";
const NOTICE_KEY = "vellumtide-whats-new-seen-2026-11-07-0.1.8";

// The run's loopback update sources (e2e/run.mjs): nothing to offer until a test says so.
let manifest = null;
let checks = 0;
let server;
let app;
before(async () => {
  server = createServer((request, response) => {
    checks += 1;
    response.writeHead(manifest === null ? 404 : 200, { "Content-Type": "application/json" });
    response.end(manifest ?? "");
  });
  await new Promise((resolve) => server.listen(Number(process.env.VELLUMTIDE_E2E_UPDATE_PORT), "127.0.0.1", resolve));
  app = await launch([], { firstRun: true });
});
after(async () => {
  await app.quit();
  server.close();
});

async function popover() {
  return app.driver.executeScript(`
    const box = document.querySelector(".driver-popover");
    if (!box) return null;
    const text = (css) => box.querySelector(css)?.textContent.trim() ?? "";
    const active = document.querySelector(".driver-active-element");
    return { title: text(".driver-popover-title"), progress: text(".driver-popover-progress-text"),
             next: text(".driver-popover-next-btn"), target: active?.id ?? "" };`);
}

async function waitForStep(title, progress) {
  let last;
  await app.driver.wait(async () => {
    last = await popover();
    return last?.title === title && last.progress === progress;
  }, 10000).catch(() => assert.fail(`expected step ${title} (${progress}), saw ${JSON.stringify(last)}`));
  return last;
}

async function startFirstRun() {
  await app.reload("localStorage.clear()");
}

const stored = (key) => app.driver.executeScript("return localStorage.getItem(arguments[0])", key);

test("a first run shows the tour after a second; closing it at step 3 shows the notice 0.4 s later", async () => {
  await startFirstRun();  // whatever ran before in this run's storage
  await waitForStep("Welcome to Vellumtide! 👋", "1 of 25");
  // Seen at least a second after the page was ready: the tour waits its second.
  const waited = await app.driver.executeScript(
    "return performance.now() - performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd");
  assert.ok(waited >= 1000, `the tour came ${waited} ms after the page`);

  await (await app.find(".driver-popover-next-btn")).click();
  assert.equal((await waitForStep("Text Editor", "2 of 25")).target, "tour-tab-text");
  await (await app.find(".driver-popover-next-btn")).click();
  assert.equal((await waitForStep("Action Toolbar", "3 of 25")).target, "tour-action-bar");
  assert.equal(await stored(TOUR_KEY), null);

  await new Promise((resolve) => setTimeout(resolve, 500));  // the step's animation settles
  await (await app.find(".driver-popover-close-btn")).click();
  const closed = Date.now();
  await app.driver.wait(async () => (await popover()) === null && (await stored(TOUR_KEY)) === "true", 5000,
    "closing the tour did not mark it done");
  const notice = await app.find(".whats-new");
  assert.ok(Date.now() - closed >= 300, "the notice came before its 0.4 s");
  const text = await notice.getText();
  for (const part of ["What’s new", "November 7, 2026 · v0.1.8", "JWT Decoder", "YAML import", "JWT in primary nav"]) {
    assert.ok(text.includes(part), `notice lacks ${part}`);
  }
  await (await app.find(".whats-new__ok")).click();
  assert.equal(await stored(NOTICE_KEY), "true");
});

test("a triple click on the logo runs the tour again; its last steps open the settings panel, and its end closes it", async () => {
  const logo = await app.find(".app-header__home");
  await app.driver.executeScript(`
    const logo = arguments[0];
    logo.focus();  // where a pointer's clicks leave the focus
    for (let detail = 1; detail <= 3; detail++) logo.dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true, detail }));`, logo);
  await waitForStep("Welcome to Vellumtide! 👋", "1 of 25");
  assert.equal(await app.path(), "/");

  for (let step = 2; step <= 24; step++) {
    await (await app.find(".driver-popover-next-btn")).click();
    await app.driver.wait(async () => (await popover())?.progress === `${step} of 25`, 5000, `step ${step}`);
  }
  const dual = await waitForStep("Dual Mode", "24 of 25");
  assert.equal(dual.target, "tour-settings-dual");
  await (await app.find(".driver-popover-next-btn")).click();
  const last = await waitForStep("Workspace Settings", "25 of 25");
  assert.equal(last.target, "tour-settings-panel");
  assert.equal(last.next, "Done ✓");
  await (await app.find(".driver-popover-next-btn")).click();
  await app.driver.wait(async () => (await popover()) === null, 5000);
  await app.driver.wait(async () => app.driver.executeScript("return document.getElementById('tour-settings-panel') === null"), 3000,
    "the settings panel the tour opened stayed open");
  await new Promise((resolve) => setTimeout(resolve, 800));
  assert.equal(await app.driver.executeScript("return document.querySelector('.whats-new') === null"), true);
});

test("arrow keys move the tour, and an update found meanwhile waits for the tour and the notice", async () => {
  manifest = JSON.stringify({ version: "v0.1.9", pageUrl: "https://vellumtide.dev/downloads" });
  await startFirstRun();
  const checksBefore = checks;
  await waitForStep("Welcome to Vellumtide! 👋", "1 of 25");
  await new Promise((resolve) => setTimeout(resolve, 500));  // keys are ignored while a step moves
  await app.driver.executeScript("document.activeElement?.blur()");
  await typeKeys(app, Key.ARROW_RIGHT);
  await waitForStep("Text Editor", "2 of 25");
  await new Promise((resolve) => setTimeout(resolve, 500));  // keys are ignored while a step moves
  await typeKeys(app, Key.ARROW_LEFT);
  await waitForStep("Welcome to Vellumtide! 👋", "1 of 25");

  const updateShown = () => app.driver.executeScript("return document.querySelector('.confirm:not(.whats-new)') !== null");
  await app.driver.wait(async () => checks > checksBefore, 20000, "no automatic check");
  await new Promise((resolve) => setTimeout(resolve, 1000));
  assert.equal(await updateShown(), false, "the update dialog opened over the tour");

  await (await app.find(".driver-popover-close-btn")).click();
  await app.find(".whats-new");
  assert.equal(await updateShown(), false, "the update dialog opened over the what's-new notice");
  await (await app.find(".whats-new__ok")).click();
  await app.driver.wait(updateShown, 5000, "the update dialog never came after the notice");
  const later = await app.driver.findElement({ xpath: "//button[normalize-space(.)='Later']" });
  await later.click();
});
