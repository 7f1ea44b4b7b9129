import assert from "node:assert/strict";
import { test } from "node:test";

import { withProgram } from "../lib/program.mjs";

// The sizes are the page's, below the menu bar.
const pageSize = (app) => app.driver.executeScript("return [window.innerWidth, window.innerHeight]");

test("the page opens at 1280×800 below the menu bar, keeps 960×640 at least, and the viewer titles the window", async () => {
  await withProgram({}, async (app) => {
    assert.deepEqual(await pageSize(app), [1280, 800]);
    await app.waitForWindowTitle("Vellumtide — Untitled");

    await app.driver.manage().window().setRect({ width: 500, height: 400 });
    const [width, height] = await pageSize(app);
    assert.ok(width >= 960 && height >= 640, `shrunk to ${width}×${height}`);

    assert.deepEqual(await app.command("desktop_app_version"), { id: 1, ok: true, result: "0.1.8" });
    assert.deepEqual(await app.command("get_launch_file_path"), { id: 1, ok: true, result: null });
  });
});
