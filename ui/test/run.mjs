// Runs the interface's unit tests (*.test.ts beside the code) in Node: esbuild bundles
// each one, node's test runner runs them.
import { build } from "esbuild";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { jqWasmPlugin } from "../workers/jq/jqWasmPlugin.mjs";

const ui = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const tests = readdirSync(ui, { recursive: true })
  .filter((file) => file.endsWith(".test.ts") && !file.startsWith("test"))
  .map((file) => path.join(ui, file));
const out = mkdtempSync(path.join(tmpdir(), "vellumtide-ui-tests-"));
try {
  await build({
    entryPoints: tests,
    outdir: out,
    outbase: ui,
    bundle: true,
    platform: "node",
    format: "esm",
    outExtension: { ".js": ".mjs" },
    define: { VELLUMTIDE_DESKTOP: "true" },
    plugins: [jqWasmPlugin],
    // Bundled packages written for Node (the jq module's glue) still use require and __dirname.
    banner: {
      js: [
        'import { createRequire } from "node:module";',
        "const require = createRequire(import.meta.url);",
        "const __dirname = new URL('.', import.meta.url).pathname;",
      ].join(" "),
    },
    logLevel: "warning",
  });
  const bundled = tests.map((file) => path.join(out, path.relative(ui, file).replace(/\.ts$/, ".mjs")));
  const run = spawnSync(process.execPath, ["--test", ...bundled], { stdio: "inherit" });
  process.exitCode = run.status ?? 1;
} finally {
  rmSync(out, { recursive: true, force: true });
}
