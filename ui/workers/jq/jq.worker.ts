// The jq worker: loads jq 1.7.1 (jq-wasm) once, then answers requests one at a time in
// arrival order; requests sent while the engine loads wait for it.
import createJqModule from "jq-wasm/dist/build/jq.js";

import type { JqRequest, JqWorkerMessage } from "./protocol";
import { runJq, setJqInput, type JqModule, type JqOutcome } from "./jqRun";

interface WorkerScope {
  postMessage(message: JqWorkerMessage): void;
  onmessage: ((event: MessageEvent<JqRequest>) => void) | null;
}
const scope = self as unknown as WorkerScope;

function messageOf(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}

function load(): Promise<JqModule> {
  return (createJqModule as (options: object) => Promise<JqModule>)({});
}

let engine = load();
engine.then(
  () => scope.postMessage({ type: "ready" }),
  (failure: unknown) => scope.postMessage({ type: "error", error: `Failed to initialize jq: ${messageOf(failure)}` }),
);

// The text jq holds as its input: re-running filters on the same document skips the parse.
let inputText: string | null = null;

async function answer({ json, filter }: JqRequest): Promise<JqOutcome> {
  let jq: JqModule;
  try {
    jq = await engine;
  } catch (failure) {
    return { ok: false, error: `jq engine failed to load: ${messageOf(failure)}` };
  }
  try {
    if (json !== inputText) {
      inputText = null;
      setJqInput(jq, JSON.stringify(JSON.parse(json)));
      inputText = json;
    }
    return runJq(jq, filter);
  } catch (failure) {
    if (failure instanceof WebAssembly.RuntimeError) {
      // jq aborted (its heap is full): the module is spent, so the next request gets a new one.
      engine = load();
      inputText = null;
      return { ok: false, error: "jq ran out of memory and was stopped" };
    }
    return { ok: false, error: messageOf(failure) };
  }
}

let queue: Promise<void> = Promise.resolve();
scope.onmessage = (event) => {
  const request = event.data;
  queue = queue.then(async () => {
    const outcome = await answer(request);
    scope.postMessage(
      outcome.ok
        ? { id: request.id, result: outcome.text, error: null }
        : { id: request.id, result: null, error: outcome.error },
    );
  });
};
