import assert from "node:assert/strict";
import { test } from "node:test";

import { onHostMessage } from "./messages";
import type { HostPort, HostReply } from "./protocol";

// A host whose answers the test releases one at a time.
function fakeHost() {
  const handlers = new Map<string, Set<(payload: unknown) => void>>();
  const pending: { method: string; params: Record<string, unknown>; answer: (reply: HostReply) => void }[] = [];
  let nextListener = 1;
  const port: HostPort = {
    call(envelope) {
      const { id, method, params } = JSON.parse(envelope);
      return new Promise((resolve) => pending.push({ method, params, answer: (reply) => resolve({ ...reply, id }) }));
    },
    on(name, handler) {
      if (!handlers.has(name)) handlers.set(name, new Set());
      handlers.get(name)!.add(handler);
      return () => handlers.get(name)!.delete(handler);
    },
  };
  return {
    port,
    pending,
    answerNext() {
      const call = pending.shift()!;
      call.answer({ id: 0, ok: true, result: call.method === "listen" ? nextListener++ : null });
      return call;
    },
    send(name: string, payload: unknown) {
      for (const handler of handlers.get(name) ?? []) handler(payload);
    },
  };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

test("a subscription delivers payloads until its owner unsubscribes", async () => {
  const host = fakeHost();
  (globalThis as { window?: unknown }).window = { __vellumtideHost: host.port };
  const seen: unknown[] = [];
  const off = onHostMessage("vellumtide://navigate", (payload) => seen.push(payload));
  assert.deepEqual(host.answerNext().params, { name: "vellumtide://navigate" });
  await settle();
  host.send("vellumtide://navigate", "/json-diff");
  off();
  host.send("vellumtide://navigate", "/");
  assert.deepEqual(seen, ["/json-diff"]);
  const unlisten = host.answerNext();
  assert.equal(unlisten.method, "unlisten");
  assert.deepEqual(unlisten.params, { id: 1 });
});

test("an owner gone before the confirmation removes the subscription when it arrives", async () => {
  const host = fakeHost();
  (globalThis as { window?: unknown }).window = { __vellumtideHost: host.port };
  const seen: unknown[] = [];
  const off = onHostMessage("vellumtide://open", (payload) => seen.push(payload));
  off();
  host.send("vellumtide://open", null);
  host.answerNext(); // the late confirmation
  await settle();
  assert.equal(host.pending.length, 1);
  assert.equal(host.pending[0]!.method, "unlisten");
  host.send("vellumtide://open", null);
  assert.deepEqual(seen, []);
});
