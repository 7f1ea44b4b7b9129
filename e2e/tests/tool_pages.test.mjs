// The types, encoder/decoder, JWT decoder and text compare pages, driven as a user would.
import assert from "node:assert/strict";
import { Buffer } from "node:buffer";
import { test } from "node:test";
import { Key } from "selenium-webdriver";

import { typeKeys } from "../lib/keys.mjs";
import { ORIGIN, withProgram } from "../lib/program.mjs";
import { waitFor } from "../lib/waits.mjs";

// The drawn lines of the code editors under `css`, in order, spaces as typed.
function drawnLines(app, css) {
  return app.driver.executeScript(`
    const lines = [...document.querySelectorAll(arguments[0] + " .view-line")];
    lines.sort((a, b) => parseFloat(a.style.top) - parseFloat(b.style.top));
    return lines.map((line) => line.textContent.replace(/\\u00a0/g, " ")).join("\\n");`, css);
}

async function choose(app, buttonLabel, entry) {
  await (await app.find(`button[aria-label="${buttonLabel}"]`)).click();
  await app.driver.sleep(300); // the list fades in
  const options = await app.driver.findElements({ css: ".choice-menu__list [role=option]" });
  for (const option of options) {
    if ((await option.getText()) === entry) return option.click();
  }
  throw new Error(`no entry ${entry}`);
}

// Monaco takes Enter, not a typed line feed, as a new line.
function keysOf(text) {
  return text.split(/(\n)/).map((part) => (part === "\n" ? Key.ENTER : part));
}

async function replaceText(element, text) {
  await element.sendKeys(Key.chord(Key.CONTROL, "a"), Key.DELETE);
  if (text !== "") await element.sendKeys(text);
}

test("Go types for a nested document", async () => {
  await withProgram({}, async (app) => {
    await app.driver.get(`${ORIGIN}/json-types`);
    const source = await app.find('section[aria-label="Source JSON"] .monaco-editor textarea');
    await source.sendKeys('{"user":{"address":{"city":"x"}},"tags":[1]}');
    await waitFor(app, () => drawnLines(app, 'section[aria-label="Source JSON"]'),
      '{"user":{"address":{"city":"x"}},"tags":[1]}', "source");
    await choose(app, "Language", "Go");
    assert.equal(await (await app.find(".types-page__panels section:nth-child(2) h2")).getText(), "Go Types");
    await (await app.find("button.text-tool-button--accent")).click();
    const expected = [
      "package main",
      "",
      "type Address struct {",
      '\tCity string `json:"city"`',
      "}",
      "",
      "type User struct {",
      '\tAddress Address `json:"address"`',
      "}",
      "",
      "type Root struct {",
      '\tUser User `json:"user"`',
      '\tTags []int `json:"tags"`',
      "}",
      "",
    ].join("\n");
    // Tabs are drawn as spaces; the copied text has them as they are.
    await waitFor(app, () => drawnLines(app, ".types-page__output"), expected.replace(/\t/g, "  "), "Go output");
    const copy = await app.find(".types-page .text-tool-button:not(.text-tool-button--accent)");
    await copy.click();
    await app.driver.wait(async () => (await copy.getText()) === "Copied", 3000);
    assert.equal((await app.bridge("clipboard.read_text")).result, expected);
  });
});

test("base64 and morse both ways, the typed area kept as typed", async () => {
  await withProgram({}, async (app) => {
    await app.driver.get(`${ORIGIN}/encoder-decoder`);
    await app.find(".codec-area__text");
    const [encoded, decoded] = await app.driver.findElements({ css: ".codec-area__text" });
    const cases = [
      { scheme: "Base64", area: decoded, typed: "Hello", other: encoded, expected: "SGVsbG8=" },
      { scheme: "Base64", area: encoded, typed: "SGk=", other: decoded, expected: "Hi" },
      { scheme: "Base64", area: decoded, typed: "€", other: encoded,
        expected: "Error encoding: The text contains characters outside the Latin-1 range (above U+00FF)" },
      { scheme: "Morse Code", area: decoded, typed: "SOS HELP", other: encoded, expected: "... --- ... / .... . .-.. .--." },
      { scheme: "Morse Code", area: encoded, typed: "-- --- .-. ... . / #", other: decoded, expected: "MORSE #" },
    ];
    for (const c of cases) {
      if ((await (await app.find(".choice-menu__button")).getText()) !== c.scheme) await choose(app, "Encoding scheme", c.scheme);
      await replaceText(c.area, c.typed);
      await waitFor(app, () => c.other.getAttribute("value"), c.expected, `${c.scheme} ${c.typed}`);
      assert.equal(await c.area.getAttribute("value"), c.typed);
    }
    // A new scheme keeps the decoded text and encodes it afresh.
    await choose(app, "Encoding scheme", "Hexadecimal");
    await waitFor(app, () => encoded.getAttribute("value"), "4d 4f 52 53 45 20 23", "hex after switching");
    assert.equal(await decoded.getAttribute("placeholder"), "Enter hexadecimal decoded text...");
  });
});

function b64url(text) {
  return Buffer.from(text).toString("base64url");
}

test("an expired token shows its claims and boxes; a broken one the red strip", async () => {
  await withProgram({}, async (app) => {
    await app.driver.get(`${ORIGIN}/jwt-decoder`);
    await app.driver.wait(async () => (await (await app.find(".jwt-token__limit")).getText()) === "Max 32 KB", 5000);
    const token = await app.find("textarea.jwt-token__text");
    await token.sendKeys(`Bearer ${b64url('{"alg":"HS256","typ":"JWT"}')}.${b64url('{"sub":"1","iat":1000000000,"exp":1000003600}')}.c2ln`);
    const exp = await app.find('.claim-badge[data-claim="exp"]');
    assert.equal(await (await exp.findElement({ css: ".claim-badge__name" })).getText(), "EXP");
    assert.equal(await (await exp.findElement({ css: ".claim-badge__value" })).getText(), "2001-09-09T02:46:40.000Z · expired");
    assert.match(await exp.getAttribute("class"), /claim-badge--danger/);
    assert.match(await (await app.find('.claim-badge[data-claim="iat"]')).getAttribute("class"), /claim-badge--neutral/);
    const boxes = await app.driver.findElements({ css: ".jwt-box__text" });
    assert.deepEqual(await Promise.all(boxes.map((box) => box.getText())), [
      '{\n  "alg": "HS256",\n  "typ": "JWT"\n}',
      '{\n  "sub": "1",\n  "iat": 1000000000,\n  "exp": 1000003600\n}',
      "c2ln",
    ]);

    // A paste past the limit is refused: the token and its decode stay.
    const before = await token.getAttribute("value");
    assert.equal((await app.bridge("clipboard.write_text", {}, "a".repeat(32769))).ok, true);
    await app.driver.executeScript('document.querySelector("textarea.jwt-token__text").focus()');
    app.pressKeys("ctrl+a", "ctrl+v");
    const notice = await app.find(".Toastify__toast");
    assert.equal(await notice.getText(), "Token is too large. Max paste size is 32 KB.");
    assert.equal(await token.getAttribute("value"), before);
    assert.equal((await app.driver.findElements({ css: ".claim-badge" })).length, 2);

    await replaceText(token, "abc.def");
    assert.equal(await (await app.find(".jwt-token__error")).getText(), "Invalid JWT: expected header.payload.signature");
    await app.driver.wait(async () => (await app.driver.findElements({ css: ".claim-strip" })).length === 0, 5000);
    assert.deepEqual(await Promise.all((await app.driver.findElements({ css: ".jwt-box__text" })).map((box) => box.getText())), ["—", "—", "—"]);
  });
});

test("comparing two texts, reverting a block, and switching layouts with the window's width", async () => {
  await withProgram({}, async (app) => {
    await app.driver.get(`${ORIGIN}/compare-view`);
    const left = await app.find('.compare-view[data-layout="side-by-side"] .editor.original textarea');
    const right = await app.find(".compare-view .editor.modified textarea");
    await left.sendKeys(...keysOf("alpha\nbeta\ngamma\n  delta"));
    await right.sendKeys(...keysOf("alpha\nBETA\ngamma\ndelta  \nepsilon"));
    // Two blocks: beta changed and epsilon added. Indentation and trailing spaces are ignored.
    await app.driver.wait(async () => (await app.driver.findElements({ css: ".editor.modified .line-insert" })).length === 2, 10000, "two inserted blocks");
    assert.equal((await app.driver.findElements({ css: ".editor.original .line-delete" })).length, 1);
    // Both texts fit: the overview column's viewport box would cover it whole, so it draws nothing over the marks.
    assert.equal(await app.driver.executeScript("return getComputedStyle(document.querySelector('.compare-view .diffViewport')).backgroundColor"),
      "rgba(0, 0, 0, 0)", "the overview column is one band");

    // The topmost revert arrow belongs to the beta block.
    const arrows = await app.driver.findElements({ css: ".editor.modified .revertButton" });
    assert.equal(arrows.length, 2);
    const tops = await Promise.all(arrows.map(async (arrow) => (await arrow.getRect()).y));
    await arrows[tops.indexOf(Math.min(...tops))].click();
    await waitFor(app, () => drawnLines(app, ".editor.modified"), "alpha\nbeta\ngamma\ndelta  \nepsilon", "right side after revert");
    await app.driver.wait(async () => (await app.driver.findElements({ css: ".editor.modified .line-insert" })).length === 1, 10000, "one block after revert");
    assert.equal((await app.driver.findElements({ css: ".editor.original .line-delete" })).length, 0);

    await app.narrowWindow(700);
    await app.find('.compare-view[data-layout="inline"]');
    await waitFor(app, () => drawnLines(app, ".compare-view .editor.modified"),
      "alpha\nbeta\ngamma\ndelta  \nepsilon", "inline view keeps the texts");
    await app.driver.wait(async () => (await app.driver.findElements({ css: ".editor.modified .line-insert" })).length === 1, 10000, "inline block");
    await app.driver.manage().window().setRect({ width: 1280, height: 800 });
    await app.find('.compare-view[data-layout="side-by-side"]');
    await waitFor(app, () => drawnLines(app, ".editor.original"), "alpha\nbeta\ngamma\n  delta", "left side back");
  });
});

function holdsFocus(app, element) {
  return app.driver.executeScript("return document.activeElement === arguments[0]", element);
}

test("Escape closes each menu and list of the pages, and focus goes back to its button", async () => {
  await withProgram({}, async (app) => {
    const cases = [
      { page: "/", button: "#tour-btn-export", popup: ".toolbar__menu" },
      { page: "/", button: "#tour-nav-more", popup: ".more-menu" },
      { page: "/json-diff", button: ".tool-menu > button", popup: ".tool-menu__list" },
      { page: "/encoder-decoder", button: 'button[aria-label="Encoding scheme"]', popup: ".choice-menu__list" },
      { page: "/json-types", button: 'button[aria-label="Language"]', popup: ".choice-menu__list" },
    ];
    for (const c of cases) {
      if ((await app.path()) !== c.page) await app.driver.get(`${ORIGIN}${c.page}`);
      const button = await app.find(c.button);
      await button.click();
      await app.find(`${c.popup}[role]`);
      assert.equal(await button.getAttribute("aria-expanded"), "true", `${c.page} ${c.button} open`);
      await typeKeys(app, Key.ESCAPE);
      await app.driver.wait(async () => (await app.driver.findElements({ css: `${c.popup}[role]` })).length === 0, 3000,
        `${c.page} ${c.popup} still open after Escape`);
      assert.equal(await button.getAttribute("aria-expanded"), "false");
      assert.ok(await holdsFocus(app, button), `${c.page}: focus is not back on ${c.button}`);
    }
  });
});

test("the mock Rows field takes what is typed and settles on Enter or when it loses focus", async () => {
  await withProgram({}, async (app) => {
    await app.driver.get(`${ORIGIN}/json-schema`);
    await app.find(".schema-modes");
    await (await app.driver.findElement({ xpath: "//button[@role='tab'][normalize-space(.)='Mock Data']" })).click();
    const rows = await app.find('input[title="Rows"]');
    const cases = [
      { typed: "5", settle: Key.TAB, shown: "5" },
      { typed: "", settle: Key.TAB, shown: "1" },
      { typed: "250", settle: Key.ENTER, shown: "100" },
      { typed: "0", settle: Key.ENTER, shown: "1" },
      { typed: "5", settle: Key.ENTER, shown: "5" },
    ];
    for (const c of cases) {
      await rows.sendKeys(Key.chord(Key.CONTROL, "a"), Key.BACK_SPACE);
      assert.equal(await rows.getAttribute("value"), "", "a cleared field stays empty while typing");
      if (c.typed !== "") await rows.sendKeys(c.typed);
      assert.equal(await rows.getAttribute("value"), c.typed, "as typed");
      await rows.sendKeys(c.settle);
      await waitFor(app, () => rows.getAttribute("value"), c.shown, `${JSON.stringify(c.typed)} settled`);
    }
    // Generate makes as many rows as the field says.
    await (await app.driver.findElement({ xpath: "//button[normalize-space(.)='Generate']" })).click();
    const madeRows = async () => (await drawnLines(app, 'section[aria-label="Generated Mock Data"]')).split("\n").filter((line) => /^\s+"value_\d+",?$/.test(line)).length;
    await waitFor(app, madeRows, 5, "rows made");
  });
});
