import assert from "node:assert/strict";
import { test } from "node:test";

import { launch } from "../lib/program.mjs";

test("choosing a view parses the document in the engine and shows its value", async () => {
  const app = await launch();
  try {
    const editor = await app.driver.findElement({ css: "textarea" });
    const treeTab = await app.driver.findElement({ xpath: "//button[.='Tree']" });
    const status = await app.driver.findElement({ css: ".viewer__status" });

    await editor.sendKeys('{"b": 1, "2": [true]');
    await treeTab.click();
    await app.driver.wait(async () => (await status.getText()).includes("Invalid JSON: "), 30000);
    assert.equal(await app.driver.findElement({ css: ".page--viewer" }).getAttribute("data-view"), "text");

    await editor.sendKeys("}");
    await treeTab.click();
    const view = await app.driver.wait(async () => {
      const panes = await app.driver.findElements({ css: ".viewer__view" });
      return panes.length > 0 && (await panes[0].getText()) !== "" ? panes[0] : null;
    }, 30000);
    assert.equal(await view.getText(), '{\n  "2": [\n    true\n  ],\n  "b": 1\n}');
    assert.match(await status.getText(), /Last parse duration: \d+ms/);
  } finally {
    await app.quit();
  }
});

test("document handles answer in order and are let go when their page goes", async () => {
  const app = await launch();
  try {
    const { result: started } = await app.bridge("engine.start_parse_worker");
    const parse = (id, text) => app.bridge("engine.parse", { workspace: started.workspace, id }, text);
    const [first, second] = await Promise.all([parse(1, "[1, 2]"), parse(2, "[1,")]);
    assert.equal(first.result.id, 1);
    assert.equal(typeof first.result.data, "number");
    assert.deepEqual([second.result.id, second.result.data], [2, null]);
    assert.ok(second.result.error.length > 0);

    const handle = first.result.data;
    assert.deepEqual(await app.bridge("engine.write_text", { handle, indented: false }), { id: 1, ok: true, result: "[1,2]" });
    await app.driver.navigate().refresh();
    await app.waitForPage();
    assert.deepEqual(await app.bridge("engine.write_text", { handle, indented: false }), {
      id: 1,
      ok: false,
      error: { error: "Unknown document handle." },
    });
  } finally {
    await app.quit();
  }
});
