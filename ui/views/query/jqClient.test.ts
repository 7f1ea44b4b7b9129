import assert from "node:assert/strict";
import { test } from "node:test";

import type { JqRequest, JqWorkerMessage } from "../../workers/jq/protocol";
import { JQ_STOPPED_MESSAGE, JQ_TIME_LIMIT_MESSAGE, startJqClient, type JqClientState, type JqWorkerHandle } from "./jqClient";

class FakeWorker implements JqWorkerHandle {
  sent: JqRequest[] = [];
  terminated = false;
  onmessage: ((event: { data: JqWorkerMessage }) => void) | null = null;
  onerror: ((event: { message?: string }) => void) | null = null;
  postMessage(request: JqRequest) {
    this.sent.push(request);
  }
  terminate() {
    this.terminated = true;
  }
  say(data: JqWorkerMessage) {
    this.onmessage?.({ data });
  }
}

function harness(options: { timeLimitMs?: number; supersedeAfterMs?: number } = {}) {
  const workers: FakeWorker[] = [];
  let clock = 0;
  const states: JqClientState[] = [];
  const client = startJqClient(
    () => {
      const w = new FakeWorker();
      workers.push(w);
      return w;
    },
    (s) => states.push(s),
    { now: () => clock, ...options },
  );
  return { client, workers, last: () => states[states.length - 1], tick: (ms: number) => (clock += ms) };
}

test("only the newest request's answer is shown", () => {
  const h = harness();
  const w = h.workers[0];
  w.say({ type: "ready" });
  h.client.runFilter("[1]", ".");
  h.client.runFilter("[1]", ".[0]");
  assert.deepEqual(w.sent.map((r) => r.id), [1, 2]);
  w.say({ id: 2, result: "1", error: null });
  w.say({ id: 1, result: "[\n  1\n]", error: null });
  assert.deepEqual(h.last(), { output: "1", error: null, isLoading: false, isReady: true, running: null, outputFilter: ".[0]" });
  h.client.runFilter("[1]", "nope");
  w.say({ id: 3, result: null, error: "jq: error: nope/0 is not defined at <top-level>, line 1:" });
  assert.equal(h.last().output, "");
  assert.equal(h.last().error, "jq: error: nope/0 is not defined at <top-level>, line 1:");
});

test("a blank text or filter clears the output, sends nothing, and outdates the answer on its way", () => {
  const h = harness();
  const w = h.workers[0];
  h.client.runFilter("[1]", ".");
  h.client.runFilter("[1]", "  ");
  w.say({ id: 1, result: "[1]", error: null });
  assert.equal(w.sent.length, 1);
  assert.deepEqual(h.last(), { output: "", error: null, isLoading: false, isReady: false, running: null, outputFilter: null });
});

test("a runaway filter is stopped at the time limit and a fresh worker takes the next one", async () => {
  const h = harness({ timeLimitMs: 5 });
  h.workers[0].say({ type: "ready" });
  h.client.runFilter("{}", "repeat(.)");
  await new Promise((resolve) => setTimeout(resolve, 20));
  assert.equal(h.workers[0].terminated, true);
  assert.equal(h.workers.length, 2);
  assert.deepEqual(h.last(), { output: "", error: JQ_TIME_LIMIT_MESSAGE, isLoading: false, isReady: true, running: null, outputFilter: null });
  h.client.runFilter("{}", ".");
  assert.deepEqual(h.workers[1].sent.map((r) => r.filter), ["."]);
  h.client.close();
});

test("a request behind a long-running one replaces the worker instead of queueing", () => {
  const h = harness({ supersedeAfterMs: 1000 });
  h.client.runFilter("{}", "[range(1e9)]");
  h.tick(200);
  h.client.runFilter("{}", "[range(1e9)] | length");
  assert.equal(h.workers.length, 1); // still young: it queues
  h.tick(1000);
  h.client.runFilter("{}", "[range(10)]");
  assert.equal(h.workers[0].terminated, true);
  assert.deepEqual(h.workers[1].sent.map((r) => r.id), [3]);
  h.client.close();
});

test("a failing worker reports its message, and one that closes with the panel is ended", () => {
  const h = harness();
  h.client.runFilter("{}", ".");
  h.workers[0].onerror?.({});
  assert.deepEqual(h.last(), { output: "", error: "An unexpected worker error occurred", isLoading: false, isReady: false, running: null, outputFilter: null });
  h.workers[1].say({ type: "error", error: "Failed to initialize jq: no memory" });
  assert.equal(h.last().error, "Failed to initialize jq: no memory");
  h.client.close();
  assert.equal(h.workers[1].terminated, true);
});

test("Stop ends the run at once: the worker is replaced, its late answer dropped, the old output kept as another filter's", () => {
  const h = harness();
  const first = h.workers[0];
  first.say({ type: "ready" });
  h.client.runFilter("[1]", ".");
  first.say({ id: 1, result: "[1]", error: null });
  h.tick(500);
  h.client.runFilter("[1]", "repeat(1)");
  assert.deepEqual(h.last().running, { filter: "repeat(1)", since: 500 });
  h.client.stop();
  assert.equal(first.terminated, true);
  assert.equal(h.workers.length, 2);
  assert.deepEqual(
    { output: h.last().output, outputFilter: h.last().outputFilter, isLoading: h.last().isLoading, running: h.last().running, error: h.last().error },
    { output: "[1]", outputFilter: ".", isLoading: false, running: null, error: JQ_STOPPED_MESSAGE },
  );
  first.say({ id: 2, result: "1", error: null });
  assert.equal(h.last().output, "[1]");
  h.client.runFilter("[1]", ".[0]");
  const fresh = h.workers[1];
  assert.deepEqual(fresh.sent.map((r) => r.filter), [".[0]"]);
  fresh.say({ id: fresh.sent[0].id, result: "1", error: null });
  assert.deepEqual([h.last().output, h.last().outputFilter, h.last().error], ["1", ".[0]", null]);
  h.client.stop();
  assert.equal(h.workers.length, 2); // nothing running: nothing to stop
});
