// An esbuild plugin adapting the jq-wasm package's Emscripten glue for the jq worker. As
// published, the glue feeds jq its input one byte at a time through a buffer it copies on
// every byte, and collects output the same way, so a 1 MB document takes minutes; and its
// heap stops at 256 MB, too small for jq to hold a large document. The plugin exports the
// module's file system (the worker writes the input as a file and reads output files, at
// memory speed) and raises the heap's ceiling to 2 GB in both the glue and the binary.
// Each change fails the build loudly when the package no longer looks as expected.
import { readFile } from "node:fs/promises";

const GLUE = /jq-wasm[\\/]dist[\\/]build[\\/]jq\.js$/;
const HEAP_PAGES_OLD = [0x80, 0x20]; // 4096 pages of 64 KiB: 256 MB
const HEAP_PAGES_NEW = [0x80, 0x80, 0x02]; // 32768 pages: 2 GB, the most its pointers allow

function replaceOnce(text, from, to) {
  const at = text.indexOf(from);
  if (at < 0 || text.indexOf(from, at + 1) >= 0) throw new Error(`jq-wasm glue: expected one "${from}"`);
  return text.slice(0, at) + to + text.slice(at + from.length);
}

// The binary's memory section: one memory, limits flag 1 (has a maximum), minimum 256 pages.
function raiseMemoryMaximum(binary) {
  const section = [0x05, 0x06, 0x01, 0x01, 0x80, 0x02, ...HEAP_PAGES_OLD];
  const at = binary.indexOf(Buffer.from(section));
  if (at < 0) throw new Error("jq-wasm binary: memory section not as expected");
  const raised = Buffer.from([0x05, 0x07, 0x01, 0x01, 0x80, 0x02, ...HEAP_PAGES_NEW]);
  return Buffer.concat([binary.subarray(0, at), raised, binary.subarray(at + section.length)]);
}

export function patchJqGlue(source) {
  let text = replaceOnce(source, 'Module["callMain"] = callMain;', 'Module["callMain"] = callMain; Module["FS"] = FS;');
  text = replaceOnce(text, "getHeapMax = () => 268435456", "getHeapMax = () => 2147483648");
  const embedded = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/;
  const found = embedded.exec(text);
  if (found === null) throw new Error("jq-wasm glue: embedded binary not found");
  const binary = raiseMemoryMaximum(Buffer.from(found[1], "base64"));
  return text.replace(embedded, () => `data:application/octet-stream;base64,${binary.toString("base64")}`);
}

export const jqWasmPlugin = {
  name: "jq-wasm",
  setup(build) {
    // The glue's Node branch requires these; in the worker that branch never runs.
    build.onResolve({ filter: /^(fs|path|crypto)$/ }, (args) =>
      GLUE.test(args.importer) ? { path: args.path, external: true } : undefined,
    );
    build.onLoad({ filter: GLUE }, async (args) => ({
      contents: patchJqGlue(await readFile(args.path, "utf8")),
      loader: "js",
    }));
  },
};
