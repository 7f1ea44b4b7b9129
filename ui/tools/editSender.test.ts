import assert from "node:assert/strict";
import { test } from "node:test";

import type { StepAnswer, TextStep } from "../bridge/toolTexts";
import { DocumentSync, type EditorSurface } from "../workspace/documentSync";
import { createEditSender } from "./editSender";

interface Call {
  side: string;
  step: TextStep;
  wanted: boolean;
  reply: (value: StepAnswer<string>) => void;
  fail: (failure: unknown) => void;
}

function harness() {
  const calls: Call[] = [];
  const answers: string[] = [];
  const sender = createEditSender<string, string>(
    (side, step, wanted) => new Promise((reply, fail) => calls.push({ side, step, wanted, reply, fail })),
    (answer) => answers.push(answer),
  );
  return { sender, calls, answers };
}
const tick = () => new Promise((resolve) => setTimeout(resolve, 0));
const shown = (c: Call) => [c.side, c.step.kind === "edit" ? `${c.step.base}>${c.step.version}:${c.step.changes.map((x) => x.text).join("")}` : `=${c.step.version}:${c.step.text}`, c.wanted];

test("edits waiting behind a call join per side, and only the last call of a burst is answered", async () => {
  const { sender, calls, answers } = harness();
  const left = sender.port("left");
  const right = sender.port("right");
  void left.edit(0, 1, [{ offset: 0, removed: 0, text: "a" }]);
  void left.edit(1, 2, [{ offset: 1, removed: 0, text: "b" }]);
  void right.edit(0, 3, [{ offset: 0, removed: 0, text: "x" }]);
  void left.edit(2, 4, [{ offset: 2, removed: 0, text: "c" }]);
  assert.deepEqual(calls.map(shown), [["left", "0>1:a", true]]);

  calls[0].reply({ accepted: true, answer: "stale" });
  await tick();
  assert.deepEqual(answers, [], "an answer with newer edits waiting is dropped");
  assert.deepEqual(calls.map(shown).slice(1), [["left", "1>4:bc", false]]);

  calls[1].reply({ accepted: true, answer: null });
  await tick();
  assert.deepEqual(calls.map(shown).slice(2), [["right", "0>3:x", true]]);
  calls[2].reply({ accepted: true, answer: "latest" });
  await tick();
  assert.deepEqual(answers, ["latest"]);
});

test("a whole text replaces the waiting steps of its side", async () => {
  const { sender, calls } = harness();
  const side = sender.port("data");
  void side.edit(0, 1, [{ offset: 0, removed: 0, text: "1" }]);
  const superseded = side.edit(1, 2, [{ offset: 1, removed: 0, text: "2" }]);
  void side.setText(3, "whole");
  calls[0].reply({ accepted: true, answer: null });
  assert.equal(await superseded, true, "a superseded edit is not resent");
  await tick();
  assert.deepEqual(calls.map(shown).slice(1), [["data", "=3:whole", true]]);
});

// The host's mirror as its rules say, behind the sender: a refused edit makes the page's
// DocumentSync resend the whole text, and the answer that counts is the resent text's.
test("a refused edit is followed by one whole text, whose answer is shown", async () => {
  const { sender, calls, answers } = harness();
  let content = "{}";
  const editor: EditorSurface = { text: () => content, length: () => content.length, replace: (t) => (content = t) };
  const sync = new DocumentSync(sender.port("left"));
  sync.attach(editor);
  content = "{1}";
  sync.edited([{ offset: 1, removed: 0, text: "1" }]);
  content = "{12}";
  sync.edited([{ offset: 2, removed: 0, text: "2" }]);
  calls[0].reply({ accepted: false, answer: null });
  await tick();
  // The second edit was sent after the refusal and is refused too; it asks for no second resend.
  calls[1].reply({ accepted: false, answer: null });
  await tick();
  const resends = calls.filter((c) => c.step.kind === "set");
  assert.equal(resends.length, 1);
  assert.deepEqual(shown(resends[0]), ["left", "=3:{12}", true]);
  resends[0].reply({ accepted: true, answer: "resent" });
  await tick();
  assert.deepEqual(answers, ["resent"]);
});

test("a failed call leaves the last answer, and nothing is sent or delivered after closing", async () => {
  const { sender, calls, answers } = harness();
  const side = sender.port("left");
  void side.edit(0, 1, [{ offset: 0, removed: 0, text: "a" }]);
  calls[0].fail({ error: "engine" });
  await tick();
  void side.edit(1, 2, [{ offset: 1, removed: 0, text: "b" }]);
  void side.edit(2, 3, [{ offset: 2, removed: 0, text: "c" }]);
  sender.close();
  calls[1].reply({ accepted: true, answer: "late" });
  await tick();
  void side.edit(3, 4, [{ offset: 3, removed: 0, text: "d" }]);
  assert.equal(calls.length, 2);
  assert.deepEqual(answers, []);
});

// An action on the host's copies must find every edit made before it, and an edit made after
// it must not join one that reaches the host before it.
test("an action takes its turn after the waiting edits, and later edits wait behind it", async () => {
  const { sender, calls, answers } = harness();
  const side = sender.port("left");
  void side.edit(0, 1, [{ offset: 0, removed: 0, text: "a" }]);
  void side.edit(1, 2, [{ offset: 1, removed: 0, text: "b" }]);
  const asked: boolean[] = [];
  let finish: (answer: string) => void = () => {};
  const action = sender.run((wanted) => {
    asked.push(wanted);
    return new Promise<{ answer: string | null }>((resolve) => (finish = (answer) => resolve({ answer })));
  });
  void side.edit(2, 3, [{ offset: 2, removed: 0, text: "c" }]);
  calls[0].reply({ accepted: true, answer: null });
  await tick();
  assert.deepEqual(calls.map(shown).slice(1), [["left", "1>2:b", false]], "the edit before the action goes alone");
  calls[1].reply({ accepted: true, answer: null });
  await tick();
  assert.deepEqual(asked, [false], "an edit waits behind the action: it asks for no answer");
  assert.equal(calls.length, 2);
  finish("formatted");
  assert.deepEqual(await action, { answer: "formatted" });
  await tick();
  assert.deepEqual(answers, [], "an answer with an edit waiting behind it is dropped");
  assert.deepEqual(calls.map(shown).slice(2), [["left", "2>3:c", true]]);
});
