import assert from "node:assert/strict";
import { test } from "node:test";

import { Key } from "selenium-webdriver";

import { editorLinesStyle } from "../lib/editor.mjs";
import { typeKeys } from "../lib/keys.mjs";
import { ORIGIN, launch, withProgram } from "../lib/program.mjs";

// The shell's header and settings panel as a user meets them. Storage persists between the
// launches of one e2e run, so each test puts back what it changed.

async function openSettings(app) {
  await (await app.find("#tour-btn-settings")).click();
  return app.find("#tour-settings-panel");
}

async function rowButton(app, title) {
  const rows = await app.driver.findElements({ css: "#tour-settings-panel .settings-row--button" });
  for (const row of rows) if ((await row.getText()).startsWith(title)) return row;
  throw new Error(`no settings row ${title}`);
}

async function rowHint(app, title) {
  return (await rowButton(app, title)).findElement({ css: ".settings-row__hint" }).getAttribute("textContent");
}

const isDark = (app) => app.driver.executeScript("return document.documentElement.classList.contains('dark')");
const stored = (app, key) => app.driver.executeScript("return localStorage.getItem(arguments[0])", key);

test("a theme chosen in the settings panel is stored and opens the next run before the page draws", async () => {
  let app = await launch();
  let before;
  try {
    before = await isDark(app);
    await openSettings(app);
    await (await app.find("#tour-settings-panel [role=switch][aria-label=Appearance]")).click();
    assert.equal(await isDark(app), !before);
    assert.equal(await stored(app, "vellumtide-theme"), before ? "light" : "dark");
  } finally {
    await app.quit();
  }
  app = await launch();
  try {
    assert.equal(await isDark(app), !before);
    // The blocking head script marked the root before React drew anything.
    const marked = await app.driver.executeScript(
      "return fetch('/').then(r => r.text()).then(t => t.indexOf('/assets/theme.js') < t.indexOf('/assets/app.js'))");
    assert.equal(marked, true);
    await app.driver.executeScript("localStorage.setItem('vellumtide-theme', arguments[0])", before ? "dark" : "light");
  } finally {
    await app.quit();
  }
});

test("a language chosen in the settings panel reaches the header at once, every page, and the next run", async () => {
  let app = await launch();
  try {
    await app.driver.executeScript("localStorage.removeItem('vellumtide-locale')");
    await app.driver.navigate().refresh();
    await openSettings(app);
    await (await rowButton(app, "Language")).click();
    const japanese = await app.find('.settings-list [role=option][lang="ja"]');
    await japanese.click();
    await app.driver.wait(async () => (await (await app.find("#tour-nav-viewer")).getText()) === "ビューア", 5000);
    assert.equal(await app.driver.executeScript("return document.documentElement.lang"), "ja");
    assert.equal(await (await app.find("#tour-settings-panel h2")).getText(), "ワークスペース設定");
    // The update row stays English in every language.
    const updateHint = await (await rowButton(app, "Check for updates")).findElement({ css: ".settings-row__hint" });
    await app.driver.wait(async () => (await updateHint.getAttribute("textContent")) === "Version 0.1.8", 5000,
      "the update row never showed the version");

    await (await app.find("#tour-nav-diff")).click();
    await app.waitForPath("/json-diff");
    assert.equal(await (await app.find("#tour-nav-more")).getText(), "その他");
    assert.equal(await (await app.find("#tour-nav-diff")).getAttribute("aria-current"), "page");
  } catch (failure) {
    await app.driver.executeScript("localStorage.removeItem('vellumtide-locale')");
    throw failure;
  } finally {
    await app.quit();
  }
  app = await launch();
  try {
    assert.equal(await (await app.find("#tour-nav-schema")).getText(), "スキーマ");
    await app.driver.executeScript("localStorage.setItem('vellumtide-locale', 'it')");
    await app.driver.navigate().refresh();
    assert.equal(await (await app.find("#tour-nav-schema")).getText(), "Schema");
  } finally {
    await app.driver.executeScript("localStorage.removeItem('vellumtide-locale')");
    await app.quit();
  }
});

test("below 768 px the tool links give way to a menu named after the page", async () => {
  await withProgram({}, async (app) => {
    await app.narrowWindow(700);
    const button = await app.find("#tour-nav-more-mobile");
    assert.equal(await button.getText(), "Viewer");
    assert.equal((await app.driver.findElements({ css: "#tour-nav-tools" })).length, 0);
    assert.equal((await app.driver.findElements({ css: "#tour-btn-settings-mobile" })).length, 1);

    await button.click();
    const menu = await app.find('[role=menu][aria-label="Mobile navigation"]');
    const entries = await menu.findElements({ css: "[role=menuitem]" });
    assert.deepEqual(
      await Promise.all(entries.map((entry) => entry.getText())),
      ["Viewer", "Difference", "Validate Schema", "JWT Decoder", "Compare", "Encoder/Decoder", "Types"],
    );
    assert.equal(await entries[0].getAttribute("aria-current"), "page");
    await entries[5].click();
    await app.driver.wait(async () => (await app.driver.executeScript("return location.pathname")) === "/encoder-decoder", 5000);
    assert.equal(await (await app.find("#tour-nav-more-mobile")).getText(), "More Tools");
    assert.equal((await app.driver.findElements({ css: "[role=menu]" })).length, 0);

    await (await app.find("#tour-nav-more-mobile")).click();
    await app.find("[role=menu]");
    // A press outside the menu closes it.
    await (await app.find(".text-tool__subtitle")).click();
    await app.driver.wait(async () => (await app.driver.findElements({ css: "[role=menu]" })).length === 0, 5000);
  });
});

test("in a narrow window a settings list opens above the panel and its row closes it again", async () => {
  await withProgram({}, async (app) => {
    await app.driver.get(`${ORIGIN}/json-schema`);
    await app.narrowWindow(700);
    await (await app.find("#tour-btn-settings-mobile")).click();
    await app.find("#tour-settings-panel");
    const language = await rowButton(app, "Language");
    await language.click();
    const box = (css) => app.driver.executeScript("return document.querySelector(arguments[0]).getBoundingClientRect().toJSON()", css);
    const list = await box('.settings-list[aria-label="Language"]');
    const panel = await box("#tour-settings-panel");
    assert.ok(list.bottom <= panel.top && list.top >= 0, `list ${JSON.stringify(list)} over panel ${JSON.stringify(panel)}`);
    assert.equal(await language.getAttribute("aria-expanded"), "true");

    await language.click();
    await app.driver.wait(async () => (await app.driver.findElements({ css: ".settings-list" })).length === 0, 5000);
    assert.equal((await app.driver.findElements({ css: "#tour-settings-panel" })).length, 1);
  });
});

test("Escape closes the font list first and the settings panel second", async () => {
  await withProgram({}, async (app) => {
    await openSettings(app);
    await (await rowButton(app, "Editor font")).click();
    const list = await app.find('.settings-list[aria-label="Editor font"]');
    const fonts = await list.findElements({ css: "[role=option]" });
    assert.equal(fonts.length, 7);

    await typeKeys(app, Key.ESCAPE);
    await app.driver.wait(async () => (await app.driver.findElements({ css: ".settings-list" })).length === 0, 5000);
    assert.equal((await app.driver.findElements({ css: "#tour-settings-panel" })).length, 1);

    await typeKeys(app, Key.ESCAPE);
    await app.driver.wait(async () => (await app.driver.findElements({ css: "#tour-settings-panel" })).length === 0, 5000);
  });
});

test("a chosen font reaches the editor at once, survives a restart, and a garbled one reads as Fira Code", async () => {
  let app = await launch();
  try {
    await openSettings(app);
    await (await rowButton(app, "Editor font")).click();
    await (await app.find('.settings-list [role=option][style*="roboto"]')).click();
    assert.equal(await stored(app, "json-viewer-font"), "var(--font-roboto-mono), monospace");
    const editorFont = () => editorLinesStyle(app, "fontFamily");
    await app.driver.wait(async () => /Roboto/i.test(await editorFont()), 5000).catch(async () => {
      throw new Error(`the editor draws in ${await editorFont()}`);
    });
  } finally {
    await app.quit();
  }
  app = await launch();
  try {
    await openSettings(app);
    assert.equal(await rowHint(app, "Editor font"), "Roboto Mono");
    await app.driver.executeScript("localStorage.setItem('json-viewer-font', 'var(--font-ubuntu-mono), monospace')");
    await app.driver.get(`${ORIGIN}/json-schema`);
    await openSettings(app);
    assert.equal(await rowHint(app, "Editor font"), "Fira Code");
    await app.driver.executeScript("localStorage.removeItem('json-viewer-font')");
  } finally {
    await app.quit();
  }
});

test("a page opened from the native menu starts with the settings panel and the More menu closed", async () => {
  await withProgram({}, async (app) => {
    await openSettings(app);
    app.chooseMenuItem("Tools", "JSON Diff");
    await app.waitForPath("/json-diff");
    await app.find("#tour-nav-more");
    assert.equal((await app.driver.findElements({ css: "#tour-settings-panel" })).length, 0);

    await (await app.find("#tour-nav-more")).click();
    await app.find('[role=menu][aria-label="More Tools"]');
    app.chooseMenuItem("Tools", "Schema");
    await app.waitForPath("/json-schema");
    assert.equal((await app.driver.findElements({ css: "[role=menu]" })).length, 0);
  });
});
