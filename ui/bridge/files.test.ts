import assert from "node:assert/strict";
import { test } from "node:test";

import { fileNameOf } from "./files";

test("fileNameOf takes the part after the last slash or backslash", () => {
  const cases: [string, string][] = [
    ["C:\\work\\data.json", "data.json"],
    ["/home/u/data.json", "data.json"],
    ["data.json", "data.json"],
    ["C:\\work\\", "C:\\work\\"],
    ["/home/u/", "/home/u/"],
    ["mixed/dir\\name.yaml", "name.yaml"],
  ];
  for (const [path, name] of cases) assert.equal(fileNameOf(path), name, path);
});
