// Bundles the interface into a folder of static files: one index.html per route (the
// stored-file lookup serves "/json-diff" from "/json-diff/index.html"), the script with its
// chunks and the style sheet. Usage: node ui/build.mjs <output folder>
import { build } from "esbuild";
import { mkdir, readdir, rm, writeFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { jqWasmPlugin } from "./workers/jq/jqWasmPlugin.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const out = path.resolve(process.argv[2] ?? path.join(here, "..", "build", "ui"));
const ROUTE_FOLDERS = ["", "json-diff", "json-schema", "json-types", "encoder-decoder", "jwt-decoder", "compare-view", "404", "_not-found"];

const page = `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Vellumtide</title>
<script src="/assets/theme.js"></script>
<link rel="stylesheet" href="/assets/app.css">
</head>
<body>
<div id="root"></div>
<script type="module" src="/assets/app.js"></script>
</body>
</html>
`;

await rm(out, { recursive: true, force: true });
const common = {
  bundle: true,
  minify: true,
  target: "es2022",
  jsx: "automatic",
  define: { VELLUMTIDE_DESKTOP: "true", "process.env.NODE_ENV": '"production"' },
  logLevel: "warning",
};
// The page script is split: the code editor and the tool pages are chunks loaded when a
// page first needs them, so the viewer's first paint does not wait for them.
await build({
  ...common,
  entryPoints: { app: path.join(here, "main.tsx") },
  outdir: path.join(out, "assets"),
  format: "esm",
  splitting: true,
  chunkNames: "chunks/[name]-[hash]",
  loader: { ".woff2": "file", ".woff": "file", ".ttf": "file" },
  assetNames: "fonts/[name]-[hash]",
});
// The style sheet of the entry already holds the styles of every chunk it may load; the
// chunks' own copies would never be requested.
for (const name of await readdir(path.join(out, "assets", "chunks"))) {
  if (name.endsWith(".css")) await rm(path.join(out, "assets", "chunks", name));
}
// The theme mark runs as a classic script before the page paints: one file, no imports.
await build({
  ...common,
  entryPoints: { theme: path.join(here, "shell", "themeBoot.ts") },
  outdir: path.join(out, "assets"),
  format: "iife",
});
// The code editor's workers and the query panel's jq worker, served from the same asset
// folder as the page.
await build({
  entryPoints: {
    "editor.worker": path.join(here, "..", "node_modules/monaco-editor/esm/vs/editor/editor.worker.js"),
    "json.worker": path.join(here, "..", "node_modules/monaco-editor/esm/vs/language/json/json.worker.js"),
    "jq.worker": path.join(here, "workers", "jq", "jq.worker.ts"),
  },
  plugins: [jqWasmPlugin],
  outdir: path.join(out, "assets"),
  bundle: true,
  format: "iife",
  minify: true,
  target: "es2022",
  logLevel: "warning",
});
// The graph view's force layout runs in its own worker.
await build({
  ...common,
  entryPoints: { "graph-layout.worker": path.join(here, "workers", "graph", "layout.worker.ts") },
  outdir: path.join(out, "assets"),
  format: "iife",
});
for (const folder of ROUTE_FOLDERS) {
  await mkdir(path.join(out, folder), { recursive: true });
  await writeFile(path.join(out, folder, "index.html"), page);
}
await writeFile(path.join(out, "404.html"), page);
