import assert from "node:assert/strict";
import { test } from "node:test";

import { typeInEditor, waitForEditorText } from "../lib/editor.mjs";
import { withProgram } from "../lib/program.mjs";

test("choosing a view parses the document in the engine and shows its value", async () => {
  await withProgram({}, async (app) => {
    const treeTab = await app.find("#tour-tab-tree");
    const page = await app.find(".page--viewer");

    await typeInEditor(app, "[1, ");
    await waitForEditorText(app, "[1, ]");
    await treeTab.click();
    const status = await app.find(".viewer__status");
    await app.driver.wait(async () => /Last parse duration: \d+ms/.test(await status.getText()), 30000);
    assert.equal(await page.getAttribute("data-view"), "text");

    await typeInEditor(app, '["b", [true');
    await treeTab.click();
    // The tree draws the engine's rows of the parsed value: the root array and its two elements.
    const rows = await app.driver.wait(async () => {
      const paths = await app.driver.executeScript("return [...document.querySelectorAll('[role=tree] [role=treeitem]')].map((r) => r.dataset.path)");
      return paths.length === 3 ? paths : null;
    }, 30000);
    assert.deepEqual(rows, ["$", "$[0]", "$[1]"]);
    assert.equal(await page.getAttribute("data-view"), "tree");
  });
});

test("a parse of the host's copy sees the edits before it, and handles are let go when their page goes", async () => {
  await withProgram({}, async (app) => {
    const { result: started } = await app.bridge("workspace.start");
    const workspace = started.workspace;
    const parse = (id, version) => app.bridge("workspace.parse", { workspace, id, version });
    await app.bridge("workspace.set_text", { workspace, version: 1 }, "[1, 2]");
    const first = await parse(1, 1);
    const edited = await app.bridge("workspace.edit", { workspace, base: 1, version: 2, changes: [{ offset: 3, removed: 3, text: "" }] });
    const second = await parse(2, 2);
    assert.equal(first.result.id, 1);
    assert.equal(typeof first.result.data, "number");
    assert.equal(edited.result.accepted, true);
    assert.deepEqual([second.result.id, second.result.data], [2, null]);
    assert.ok(second.result.error.length > 0);

    const handle = first.result.data;
    assert.deepEqual(await app.bridge("engine.write_text", { handle, indented: false }), { id: 1, ok: true, result: "[1,2]" });
    await app.driver.navigate().refresh();
    await app.waitForPage();
    assert.deepEqual(await app.bridge("engine.write_text", { handle, indented: false }), {
      id: 1,
      ok: false,
      error: { kind: "unknown_handle", message: "Unknown document handle." },
    });
  });
});
