import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { launch } from "../lib/program.mjs";

let app;
let folder;
before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), "vellumtide-files-"));
  app = await launch();
});
after(async () => {
  await app.quit();
  rmSync(folder, { recursive: true, force: true });
});

const ok = (result) => ({ id: 1, ok: true, result });
const failed = (error) => ({ id: 1, ok: false, error });

test("text written through the bridge reads back byte for byte", async () => {
  const file = path.join(folder, "round.json");
  const text = '{"name": "Zoë 😀",\r\n "n": 1}';
  assert.deepEqual(await app.command("write_text_file_path", { path: file, contents: text }), ok(null));
  assert.equal(readFileSync(file, "utf8"), text);
  assert.deepEqual(await app.command("read_text_file_path", { path: file }), ok(text));

  assert.deepEqual(await app.command("write_text_file_path", { path: file, contents: "" }), ok(null));
  assert.equal(readFileSync(file).length, 0);
});

test("reading keeps a byte-order mark and refuses text that is not UTF-8", async () => {
  const bom = path.join(folder, "bom.json");
  writeFileSync(bom, Buffer.from([0xef, 0xbb, 0xbf, 0x5b, 0x5d]));
  assert.deepEqual(await app.command("read_text_file_path", { path: bom }), ok("\uFEFF[]"));

  const latin1 = path.join(folder, "latin1.txt");
  writeFileSync(latin1, Buffer.from([0xe9, 0x61]));
  assert.deepEqual(await app.command("read_text_file_path", { path: latin1 }), failed("stream did not contain valid UTF-8"));
});

test("failures answer the system's text, bad calls the bridge's errors", async () => {
  const cases = [
    [["read_text_file_path", { path: path.join(folder, "missing.json") }], "No such file or directory (os error 2)"],
    [["read_text_file_path", { path: folder }], "Is a directory (os error 21)"],
    [["write_text_file_path", { path: path.join(folder, "no", "such.json"), contents: "x" }], "No such file or directory (os error 2)"],
    [["read_text_file_path", { path: 7 }], "Invalid argument `path` of `read_text_file_path`: expected a string."],
    [["write_text_file_path", { path: "x.json" }], "Invalid argument `contents` of `write_text_file_path`: expected a string."],
    [["open_external_url", { url: "http://vellumtide.dev/" }], "That download link is not allowed."],
    [["open_external_url", { url: "https://vellumtide.dev" }], "That download link is not allowed."],
  ];
  for (const [[name, args], error] of cases) {
    assert.deepEqual(await app.command(name, args), failed(error), name);
  }
  // A name that is no command is no method either.
  assert.deepEqual(await app.command("format_disk", {}), failed({ kind: "unsupported", message: "Unknown bridge method `format_disk`." }));
});
