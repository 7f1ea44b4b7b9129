import assert from "node:assert/strict";
import { test } from "node:test";

import { BridgeError, failureText, isBridgeError } from "./bridgeError";
import { callBridge } from "./host";
import type { BridgeErrorKind, HostPort, HostReply } from "./protocol";

// A host that answers every call with `answer` (or fails the transport when it throws).
function hostAnswering(answer: () => HostReply): void {
  const port: HostPort = { call: async () => answer(), on: () => () => {} };
  (globalThis as { window?: unknown }).window = { __vellumtideHost: port };
}

async function failureOf(call: () => Promise<unknown>): Promise<BridgeError> {
  try {
    await call();
  } catch (failure) {
    assert.ok(failure instanceof BridgeError, `not a BridgeError: ${String(failure)}`);
    return failure;
  }
  assert.fail("the call did not fail");
}

test("every failure reaches the caller as one BridgeError whose kind the host named", async () => {
  const cases: [string, () => HostReply, BridgeErrorKind, string][] = [
    ...(["syntax", "limit", "invalid_input", "unsupported", "out_of_memory", "out_of_step", "unknown_handle", "too_large"] as const).map(
      (kind): [string, () => HostReply, BridgeErrorKind, string] => [kind, () => ({ id: 1, ok: false, error: { kind, message: `the ${kind} text` } }), kind, `the ${kind} text`],
    ),
    ["a host command's plain text", () => ({ id: 1, ok: false, error: "That download link is not allowed." }), "command_failed", "That download link is not allowed."],
    ["a refused transport", () => { throw new Error("The host answers only the program's own page."); }, "unavailable", "The host answers only the program's own page."],
  ];
  for (const [what, answer, kind, message] of cases) {
    hostAnswering(answer);
    const failure = await failureOf(() => callBridge("engine.release", { handle: 1 }));
    assert.deepEqual([failure.kind, failure.message, failureText(failure)], [kind, message, message], what);
    assert.ok(isBridgeError(failure, kind) && !isBridgeError(failure, kind === "syntax" ? "limit" : "syntax"), what);
  }
});

test("without the host a call fails as unavailable, and a success answers the result", async () => {
  (globalThis as { window?: unknown }).window = {};
  assert.equal((await failureOf(() => callBridge("desktop_app_version", {}))).kind, "unavailable");
  hostAnswering(() => ({ id: 1, ok: true, result: "0.1.8" }));
  assert.equal(await callBridge("desktop_app_version", {}), "0.1.8");
});
