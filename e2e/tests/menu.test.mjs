import assert from "node:assert/strict";
import { test } from "node:test";

import { withProgram } from "../lib/program.mjs";

test("menu items chosen with the keyboard reach the interface", async () => {
  await withProgram({}, async (app) => {
    app.chooseMenuItem("Tools", "JSON Diff");
    await app.waitForPath("/json-diff");
    await app.find(".page--tool.json-diff");

    // A view chosen on a tool page brings the viewer back, showing that view.
    app.chooseMenuItem("View", "Graph View");
    await app.waitForPath("/");
    await app.driver.wait(
      async () => (await (await app.find(".page--viewer")).getAttribute("data-view")) === "graph",
      30000,
    );

    app.chooseMenuItem("Tools", "Text Compare");
    await app.waitForPath("/compare-view");
    app.chooseMenuItem("Tools", "JSON Viewer");
    await app.waitForPath("/");
    await app.waitForWindowTitle("Vellumtide — Untitled");
  });
});

test("Help → About shows the About box and File → Open the open dialog", async () => {
  await withProgram({}, async (app) => {
    app.chooseMenuItem("Help", "About Vellumtide");
    await app.driver.wait(async () => app.findWindow("^About Vellumtide$") !== "", 30000, "no About box");
    app.pressKeys("Return");
    await app.driver.wait(async () => app.findWindow("^About Vellumtide$") === "", 30000, "About box stayed");

    app.chooseMenuItem("File", "Open...");
    await app.driver.wait(async () => app.findWindow("^Open$") !== "", 30000, "no open dialog");
    app.pressKeys("Escape");
    await app.driver.wait(async () => app.findWindow("^Open$") === "", 30000, "open dialog stayed");
    assert.equal(await app.path(), "/");
  });
});
