// Runs the end-to-end tests against the real desktop program: a private Xvfb display,
// WebKitWebDriver, and node's test runner over e2e/tests.
// Usage: node e2e/run.mjs [path to vellumtide [test files...]]
import { spawn } from "node:child_process";
import { mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { fakeBrowser } from "./lib/browser.mjs";
import { programEnvironment, startXvfb } from "./lib/display.mjs";
import { freePort, startDriver } from "./lib/driver.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const binary = path.resolve(process.argv[2] ?? path.join(here, "..", "build", "release", "host", "vellumtide"));
const home = mkdtempSync(path.join(tmpdir(), "vellumtide-e2e-"));

const xvfb = await startXvfb();
// The update check asks loopback only, never the product's servers: three sources on one
// port, where the update tests serve their manifests and everyone else finds nothing.
const updatePort = await freePort();
const env = {
  // Links the program opens are recorded, never shown.
  ...fakeBrowser(home, programEnvironment(xvfb.display, home)),
  VELLUMTIDE_UPDATE_SOURCES: ["app", "raw", "downloads"].map((source) => `http://127.0.0.1:${updatePort}/${source}/latest.json`).join(";"),
  VELLUMTIDE_E2E_UPDATE_PORT: String(updatePort),
  // Texts of 64 MiB or more go to the big-text view, so its test needs no file of 256 MiB.
  VELLUMTIDE_BIG_TEXT_BYTES: process.env.VELLUMTIDE_BIG_TEXT_BYTES ?? String(64 << 20),
  // A parse of a big text waits this long first, so a view asked for meanwhile is seen
  // waiting however fast the machine parses.
  VELLUMTIDE_BIG_PARSE_HOLD_MS: "3000",
};
const driver = await startDriver(env);

const chosen = process.argv.slice(3).map((file) => path.resolve(file));
const tests = chosen.length > 0 ? chosen : readdirSync(path.join(here, "tests"))
  .filter((name) => name.endsWith(".test.mjs"))
  .map((name) => path.join(here, "tests", name));
const runner = spawn(process.execPath, ["--test", "--test-concurrency=1", ...tests], {
  env: { ...env, VELLUMTIDE_E2E_DRIVER_URL: driver.url, VELLUMTIDE_E2E_BINARY: binary },
  stdio: ["ignore", "inherit", "inherit"],
});
const code = await new Promise((resolve) => runner.on("exit", (status) => resolve(status ?? 1)));

driver.stop();
xvfb.stop();
rmSync(home, { recursive: true, force: true });
process.exit(code);
