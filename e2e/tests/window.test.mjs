import assert from "node:assert/strict";
import { test } from "node:test";

import { launch } from "../lib/program.mjs";

test("the window opens at 1280×800, keeps its minimum size, and the viewer titles it", async () => {
  const app = await launch();
  try {
    const rect = await app.driver.manage().window().getRect();
    assert.deepEqual([rect.width, rect.height], [1280, 800]);
    await app.waitForWindowTitle("Vellumtide — Untitled");

    await app.driver.manage().window().setRect({ width: 500, height: 400 });
    const shrunk = await app.driver.manage().window().getRect();
    assert.ok(shrunk.width >= 960 && shrunk.height >= 640, `shrunk to ${shrunk.width}×${shrunk.height}`);

    assert.deepEqual(await app.command("desktop_app_version"), { id: 1, ok: true, result: "0.1.8" });
    assert.deepEqual(await app.command("get_launch_file_path"), { id: 1, ok: true, result: null });
  } finally {
    await app.quit();
  }
});
