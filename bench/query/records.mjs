// The query benchmarks' document: an array of flat records, about `megabytes` long, written
// compactly to `doc.json` in a fresh temporary folder.
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

export function writeRecords(megabytes) {
  const folder = mkdtempSync(path.join(tmpdir(), "vellumtide-bench-query-"));
  const items = [];
  let size = 2;
  for (let i = 0; size < megabytes * 1e6; i++) {
    const item = { id: i, name: `user ${i}`, email: `u${i}@example.com`, active: i % 3 === 0, score: i * 0.25, tags: ["a", "b", `t${i % 7}`] };
    items.push(item);
    size += JSON.stringify(item).length + 1;
  }
  const text = JSON.stringify(items);
  const file = path.join(folder, "doc.json");
  writeFileSync(file, text);
  return { folder, file, text, count: items.length };
}
