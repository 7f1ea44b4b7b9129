import assert from "node:assert/strict";
import { test } from "node:test";

import { ORIGIN, withProgram } from "../lib/program.mjs";

test("the web view shows only the program's own pages", async () => {
  await withProgram({}, async (app) => {
    await app.driver.executeScript('location.href = "https://example.com/";');
    await app.driver.executeScript('window.open("http://example.com/", "_blank");');
    await app.driver.sleep(1000);
    assert.equal(await app.driver.getCurrentUrl(), `${ORIGIN}/`);
    assert.equal((await app.driver.getAllWindowHandles()).length, 1);

    await app.driver.get(`${ORIGIN}/compare-view`);
    assert.equal(await (await app.find(".text-tool__subtitle")).getText(), "Compare View - Compare two texts side-by-side");
    await app.driver.get(`${ORIGIN}/no/such/page`);
    await app.find(".page--viewer");
    await app.driver.get(`${ORIGIN}/404`);
    assert.equal(await (await app.find("h1")).getText(), "404 — Page not found");
  });
});

test("moving back and forward in the page history shows each page at once, with no loading cover left", async () => {
  await withProgram({}, async (app) => {
    await app.find(".page--viewer .monaco-editor");
    await (await app.driver.findElement({ xpath: "//button[normalize-space(.)='Diff'] | //a[normalize-space(.)='Diff']" })).click();
    await app.find(".page--tool.json-diff");
    const covered = () => app.driver.executeScript("return document.querySelector('.page-change') !== null");
    for (const [move, page] of [["back", ".page--viewer"], ["forward", ".page--tool.json-diff"]]) {
      await app.driver.executeScript(`history.${move}()`);
      await app.find(page);
      await app.driver.sleep(300);
      assert.equal(await covered(), false, `the loading cover stayed after going ${move}`);
    }
  });
});
