import assert from "node:assert/strict";
import { test } from "node:test";

import type { TextChange } from "../bridge/protocol";
import { DocumentSync, type EditorSurface, type MirrorPort } from "./documentSync";

// The host's mirror as its rules say: an edit applies only on the version it was made on,
// and after a refusal nothing applies until the whole text comes.
class FakeMirror implements MirrorPort {
  text = "";
  version: number | null = 0;
  resent = 0;
  dropNext = false; // loses the next edit on the way, as a drift would
  async edit(base: number, version: number, changes: TextChange[]) {
    if (this.dropNext || this.version !== base) {
      this.dropNext = false;
      this.version = null;
      return false;
    }
    for (const c of changes) this.text = this.text.slice(0, c.offset) + c.text + this.text.slice(c.offset + c.removed);
    this.version = version;
    return true;
  }
  async setText(version: number, text: string) {
    this.resent++;
    this.text = text;
    this.version = version;
  }
  made(version: number, text: string) {
    this.text = text;
    this.version = version;
  }
}

// An editor that may store line ends its own way, as the code editor does.
class FakeEditor implements EditorSurface {
  constructor(private content = "", private readonly normalize = false) {}
  text() {
    return this.content;
  }
  length() {
    return this.content.length;
  }
  replace(text: string) {
    this.content = this.normalize ? text.replace(/\r\n/g, "\n") : text;
  }
  type(sync: DocumentSync, offset: number, removed: number, text: string) {
    this.content = this.content.slice(0, offset) + text + this.content.slice(offset + removed);
    sync.edited([{ offset, removed, text }]);
  }
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

function setup(normalize = false) {
  const mirror = new FakeMirror();
  const sync = new DocumentSync(mirror);
  const editor = new FakeEditor("", normalize);
  sync.attach(editor);
  return { mirror, sync, editor };
}

test("typing, a host text and typing again keep the mirror equal to the editor without resending", async () => {
  const { mirror, sync, editor } = setup();
  editor.type(sync, 0, 0, '{"a": 1');
  editor.type(sync, 7, 0, "}");
  const reserved = sync.reserve("drop");
  mirror.made(reserved.version, '{\n  "a": 1\n}');
  assert.equal(sync.adopt(reserved, '{\n  "a": 1\n}'), true);
  editor.type(sync, 11, 1, "]");
  await settle();
  assert.equal(mirror.text, editor.text());
  assert.equal(mirror.version, sync.version);
  assert.equal(mirror.resent, 0);
});

test("a refused change resends the whole text once, however many changes were in flight", async () => {
  const { mirror, sync, editor } = setup();
  editor.type(sync, 0, 0, "[1");
  mirror.dropNext = true;
  editor.type(sync, 2, 0, ",");
  editor.type(sync, 3, 0, "2");
  editor.type(sync, 4, 0, "]");
  await settle();
  assert.equal(mirror.resent, 1);
  editor.type(sync, 0, 4, "[3]");
  await settle();
  assert.deepEqual([mirror.text, mirror.version], [editor.text(), sync.version]);
});

test("a host text that arrives after the user changed the editor: a transform is dropped, a loaded text wins", async () => {
  // While a loaded text is on its way, the editor's changes are held back: the host never
  // hears of them, so nothing is resent and the mirror keeps the loaded text.
  const cases = [
    { whenChanged: "drop" as const, adopted: false, text: "[1]x", resent: 1 },
    { whenChanged: "replace" as const, adopted: true, text: "[9]", resent: 0 },
  ];
  for (const c of cases) {
    const { mirror, sync, editor } = setup();
    editor.type(sync, 0, 0, "[1]");
    const reserved = sync.reserve(c.whenChanged);
    mirror.made(reserved.version, "[9]");
    editor.type(sync, 3, 0, "x"); // made on the text before the host's; the mirror would refuse it
    await settle();
    assert.equal(sync.adopt(reserved, "[9]"), c.adopted);
    await settle();
    assert.deepEqual([editor.text(), mirror.text, mirror.version, mirror.resent], [c.text, c.text, sync.version, c.resent], c.whenChanged);
  }
});

test("while a loaded text is on its way the editor is read-only, and changes made all the same never reach the host", async () => {
  // A page opening on a kept text types (or clears) at once: the host keeps the kept text
  // and never gets a whole text in between; the text that comes replaces the change.
  for (const change of ["typed", "cleared", "typed twice"]) {
    const mirror = new FakeMirror();
    mirror.made(0, "kept");
    const loading: boolean[] = [];
    const sync = new DocumentSync(mirror, () => {}, (on) => loading.push(on));
    const editor = new FakeEditor("");
    sync.attach(editor);
    const reserved = sync.reserve("replace");
    if (change === "cleared") sync.replaceAsEdit("");
    else editor.type(sync, 0, 0, "x");
    if (change === "typed twice") editor.type(sync, 1, 0, "y");
    const call = sync.onMirror(async (version) => {
      if (mirror.version !== version) throw { error: "out of step" };
      return mirror.text;
    }, () => true);
    await settle();
    mirror.made(reserved.version, "kept");
    assert.equal(sync.adopt(reserved, "kept"), true);
    sync.release(reserved);
    assert.equal(await call, "kept", change);
    editor.type(sync, 4, 0, "!");
    await settle();
    assert.deepEqual([editor.text(), mirror.text, mirror.version, mirror.resent], ["kept!", "kept!", sync.version, 0], change);
    assert.deepEqual(loading, [true, false], change);
  }
  // The text does not come: what the editor holds goes to the host then, once.
  const { mirror, sync, editor } = setup();
  const reserved = sync.reserve("replace");
  editor.type(sync, 0, 0, "x");
  sync.release(reserved);
  await settle();
  assert.deepEqual([mirror.text, mirror.version, mirror.resent], ["x", sync.version, 1]);
});

test("an editor that stores line ends its own way gets its text resent", async () => {
  const { mirror, sync } = setup(true);
  const reserved = sync.reserve("replace");
  mirror.made(reserved.version, "[1,\r\n2]");
  sync.adopt(reserved, "[1,\r\n2]");
  await settle();
  assert.deepEqual([mirror.text, mirror.version, mirror.resent], ["[1,\n2]", sync.version, 1]);
});

test("a call that finds the mirror out of step resends the text and runs once more", async () => {
  const { mirror, sync, editor } = setup();
  editor.type(sync, 0, 0, "[]");
  await settle();
  mirror.version = null;
  const versions: number[] = [];
  const answer = await sync.onMirror(
    async (version) => {
      versions.push(version);
      if (mirror.version !== version) throw { error: "out of step" };
      return mirror.text;
    },
    () => true,
  );
  assert.equal(answer, "[]");
  assert.equal(versions.length, 2);
  assert.equal(mirror.resent, 1);
});

test("a call that finds the mirror already at a text the host is making waits for it instead of resending the old one", async () => {
  const outOfStepCall = (mirror: FakeMirror) => async (version: number) => {
    if (mirror.version !== version) throw { error: "out of step" };
    return mirror.text;
  };
  // The text comes and is adopted: no resend, the call runs on it.
  {
    const { mirror, sync, editor } = setup();
    editor.type(sync, 0, 0, "[1]");
    await settle();
    const reserved = sync.reserve("drop");
    mirror.made(reserved.version, "[\n  1\n]");
    const answer = sync.onMirror(outOfStepCall(mirror), () => true);
    await settle();
    assert.equal(sync.adopt(reserved, "[\n  1\n]"), true);
    sync.release(reserved);
    assert.equal(await answer, "[\n  1\n]");
    assert.deepEqual([editor.text(), mirror.text, mirror.resent], ["[\n  1\n]", "[\n  1\n]", 0]);
  }
  // No text comes and the mirror had drifted: the editor's text is resent once.
  {
    const { mirror, sync, editor } = setup();
    editor.type(sync, 0, 0, "[1]");
    await settle();
    const reserved = sync.reserve("drop");
    mirror.version = null;
    const answer = sync.onMirror(outOfStepCall(mirror), () => true);
    await settle();
    sync.release(reserved);
    assert.equal(await answer, "[1]");
    assert.deepEqual([mirror.text, mirror.version, mirror.resent], ["[1]", sync.version, 1]);
  }
});
