import assert from "node:assert/strict";
import { test } from "node:test";

import { createEditSender } from "./editSender";

interface Call {
  side: string;
  version: number;
  text: string;
  answer: (value: string) => void;
  fail: (failure: unknown) => void;
}

function harness() {
  const calls: Call[] = [];
  const answers: string[] = [];
  const failures: unknown[] = [];
  const sender = createEditSender<string, string>(
    (side, version, text) => new Promise((answer, fail) => calls.push({ side, version, text, answer, fail })),
    (answer) => answers.push(answer),
    (failure) => failures.push(failure),
  );
  return { sender, calls, answers, failures };
}
const tick = () => new Promise((resolve) => setTimeout(resolve, 0));

test("a burst of edits sends the first and then only the latest text of each side", async () => {
  const { sender, calls, answers } = harness();
  sender.edit("left", "a");
  sender.edit("left", "ab");
  sender.edit("right", "x");
  sender.edit("left", "abc");
  assert.deepEqual(calls.map((c) => [c.side, c.text]), [["left", "a"]]);

  calls[0].answer("stale");
  await tick();
  assert.deepEqual(answers, [], "an answer with newer edits waiting is dropped");
  assert.deepEqual(calls.map((c) => [c.side, c.text]), [["left", "a"], ["left", "abc"]]);

  calls[1].answer("stale too");
  await tick();
  assert.deepEqual(calls.map((c) => [c.side, c.text]), [["left", "a"], ["left", "abc"], ["right", "x"]]);
  calls[2].answer("latest");
  await tick();
  assert.deepEqual(answers, ["latest"]);
  assert.deepEqual(calls.map((c) => c.version), [1, 2, 3]);
});

test("a failure is reported only when it answers the latest edit, and the sender goes on", async () => {
  const { sender, calls, answers, failures } = harness();
  sender.edit("data", "1");
  sender.edit("data", "2");
  calls[0].fail({ error: "old" });
  await tick();
  calls[1].fail({ error: "new" });
  await tick();
  assert.deepEqual(failures, [{ error: "new" }]);
  sender.edit("data", "3");
  calls[2].answer("ok");
  await tick();
  assert.deepEqual(answers, ["ok"]);
});

test("nothing is sent or delivered after closing", async () => {
  const { sender, calls, answers } = harness();
  sender.edit("left", "a");
  sender.edit("left", "b");
  sender.close();
  calls[0].answer("late");
  await tick();
  sender.edit("left", "c");
  assert.equal(calls.length, 1);
  assert.deepEqual(answers, []);
});
