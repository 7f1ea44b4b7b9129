// The update check end to end: the program asks the run's loopback sources (e2e/run.mjs sets
// VELLUMTIDE_UPDATE_SOURCES) in order, and the dialog shows what a user reads.
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { after, before, test } from "node:test";

import { Key } from "selenium-webdriver";

import { launchedUrls } from "../lib/browser.mjs";
import { typeKeys } from "../lib/keys.mjs";
import { launch } from "../lib/program.mjs";

// Path → [status, body, delay in ms]; anything else answers 404.
let answers = {};
const asked = [];
let server;
let app;
before(async () => {
  server = createServer((request, response) => {
    asked.push(request.url);
    const [status, body, delayMs = 0] = answers[request.url] ?? [404, ""];
    setTimeout(() => {
      response.writeHead(status, { "Content-Type": "application/json" });
      response.end(body);
    }, delayMs);
  });
  await new Promise((resolve) => server.listen(Number(process.env.VELLUMTIDE_E2E_UPDATE_PORT), "127.0.0.1", resolve));
  app = await launch();
});
after(async () => {
  await app.quit();
  server.close();
});

const manifest = (version, extra = {}) => JSON.stringify({ version, ...extra });
const NEWER = manifest("v0.1.9", { notes: "  Dual mode keeps the editor beside the tree.  ", pageUrl: "https://vellumtide.dev/downloads" });

async function dialogText() {
  return app.driver.executeScript(`
    const box = document.querySelector(".update-status, .confirm");
    return box ? box.innerText.replace(/\\s+/g, " ").trim() : "";`);
}

async function waitForDialog(expected) {
  let last;
  await app.driver.wait(async () => (last = await dialogText()) === expected, 20000)
    .catch(() => assert.fail(`dialog: expected ${JSON.stringify(expected)}, saw ${JSON.stringify(last)}`));
}

async function press(label) {
  const buttons = await app.driver.findElements({ xpath: `//button[normalize-space(.)=${JSON.stringify(label)}]` });
  assert.ok(buttons.length > 0, `no button ${label}`);
  await buttons[0].click();
}

test("the automatic check runs 8 s after start and says nothing when up to date", async () => {
  answers = { "/raw/latest.json": [200, manifest("0.1.8")] };
  const started = Date.now();
  await app.driver.wait(async () => asked.length >= 2, 20000, "no automatic check");
  assert.ok(Date.now() - started > 5000, "the automatic check came too early");
  assert.deepEqual(asked, ["/app/latest.json", "/raw/latest.json"]);
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.equal(await dialogText(), "");
});

test("a manual check with an up-to-date manifest, by Ctrl+Shift+U", async () => {
  answers = { "/app/latest.json": [200, "\uFEFF" + manifest("0.1.8.0")] };
  await (await app.find("body")).sendKeys("\uE009\uE008U");  // Ctrl+Shift+U
  await waitForDialog("You’re up to date Version 0.1.8 OK");
  await press("OK");
  await waitForDialog("");
});

test("every source failing shows the last one's failure", async () => {
  answers = { "/app/latest.json": [200, "{}"], "/raw/latest.json": [500, ""] };
  app.chooseMenuItem("Help", "Check for Updates...");
  await waitForDialog("Could not check for updates Update check failed (404 Not Found) OK");
  await press("OK");
  answers = { "/downloads/latest.json": [200, '{"notes": "no version"}'] };
  app.chooseMenuItem("Help", "Check for Updates...");
  await waitForDialog("Could not check for updates Invalid update manifest: missing field `version` OK");
  await press("OK");
});

test("Later puts a version off for the automatic check, and a manual check shows it again", async () => {
  answers = { "/downloads/latest.json": [200, NEWER] };
  await app.driver.executeScript("window.dispatchEvent(new Event('vellumtide-check-updates'))");
  const available =
    "Update available A newer Vellumtide is ready: v0.1.9. Version 0.1.8. Dual mode keeps the editor beside the tree. " +
    "This opens the installer in your browser. Run it to replace this app, then relaunch Vellumtide. Later Download update";
  await waitForDialog(available);
  await press("Later");
  await waitForDialog("");
  assert.equal(await app.driver.executeScript("return localStorage.getItem('vellumtide-update-dismissed')"), "v0.1.9");

  // A new start of the interface: its automatic check finds the dismissed version and stays quiet.
  const before = asked.length;
  await app.reload();
  await app.driver.wait(async () => asked.length >= before + 3, 20000, "no automatic check after the reload");
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.equal(await dialogText(), "");

  await app.driver.executeScript("window.dispatchEvent(new Event('vellumtide-check-updates'))");
  await waitForDialog(available);
  await press("Later");
});

const DOWNLOAD_HINT = "This opens the installer in your browser. Run it to replace this app, then relaunch Vellumtide.";
const askForUpdates = () => app.driver.executeScript("window.dispatchEvent(new Event('vellumtide-check-updates'))");
const pressEscape = () => typeKeys(app, Key.ESCAPE);

test("Download opens the downloads page when there is no Linux build, and says so when there is neither", async () => {
  const installer = "https://downloads.vellumtide.dev/releases/0.2.0/Vellumtide_0.2.0_x64-setup.exe";
  answers = { "/app/latest.json": [200, manifest("0.2.0", { notes: "Faster diff.\nClickable cards.", url: installer, pageUrl: "https://vellumtide.dev/downloads" })] };
  await askForUpdates();
  await app.find(".update-message__notes");
  assert.equal(await (await app.find(".update-message__notes")).getText(), "Faster diff.\nClickable cards.", "notes keep their lines");
  await press("Download update");
  await waitForDialog("");
  assert.equal(launchedUrls().at(-1), "https://vellumtide.dev/downloads");

  answers = { "/app/latest.json": [200, manifest("0.2.1", { url: installer })] };
  await askForUpdates();
  await waitForDialog(`Update available A newer Vellumtide is ready: 0.2.1. Version 0.1.8. ${DOWNLOAD_HINT} Later Download update`);
  await press("Download update");
  await waitForDialog("Could not check for updates This update has no Linux download. OK");
  assert.notEqual(launchedUrls().at(-1), installer, "the Windows installer went to the browser");
  await press("OK");
  await waitForDialog("");
});

test("Escape closes the update boxes, and focus goes back to the settings button", async () => {
  const settings = await app.find("#tour-btn-settings");
  const checkFromSettings = async () => {
    await settings.click();
    await (await app.driver.findElement({ xpath: "//button[.//*[normalize-space(.)='Check for updates']]" })).click();
  };
  const cases = [
    ["up to date", { "/app/latest.json": [200, manifest("0.1.8")] }, "You’re up to date Version 0.1.8 OK"],
    ["failed", {}, "Could not check for updates Update check failed (404 Not Found) OK"],
    ["available, as Later", { "/app/latest.json": [200, manifest("0.3.0")] },
      `Update available A newer Vellumtide is ready: 0.3.0. Version 0.1.8. ${DOWNLOAD_HINT} Later Download update`],
  ];
  for (const [name, served, shown] of cases) {
    answers = served;
    await checkFromSettings();
    await waitForDialog(shown);
    await pressEscape();
    await waitForDialog("");
    assert.equal(await app.driver.executeScript("return document.activeElement === arguments[0]", settings), true, `${name}: focus`);
  }
  assert.equal(await app.driver.executeScript("return localStorage.getItem('vellumtide-update-dismissed')"), "0.3.0");
});

test("the Checking box of a slow check can be closed, and the check's answer then shows nothing", async () => {
  answers = { "/app/latest.json": [200, NEWER, 3000] };
  const before = asked.length;
  app.chooseMenuItem("Help", "Check for Updates...");
  await waitForDialog("Checking for updates Looking for a newer Linux build… Later");
  await press("Later");
  await waitForDialog("");
  await app.driver.wait(async () => asked.length > before, 10000, "the check was not made");
  await new Promise((resolve) => setTimeout(resolve, 4000));
  assert.equal(await dialogText(), "");
});
