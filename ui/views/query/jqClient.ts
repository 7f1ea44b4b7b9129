// The query panel's side of the jq worker: numbered requests, answers to anything but the
// newest request dropped, and a worker that is ended and replaced when a filter runs away.

import type { JqRequest, JqWorkerMessage } from "../../workers/jq/protocol";

export interface JqClientState {
  output: string;
  error: string | null;
  isLoading: boolean;
  isReady: boolean;
}

export const INITIAL_JQ_STATE: JqClientState = { output: "", error: null, isLoading: false, isReady: false };

// What the client needs of a Web Worker (a fake one in tests).
export interface JqWorkerHandle {
  postMessage(request: JqRequest): void;
  terminate(): void;
  onmessage: ((event: { data: JqWorkerMessage }) => void) | null;
  onerror: ((event: { message?: string; preventDefault?: () => void }) => void) | null;
}

// A filter still running after this long is stopped (jq on a 50 MB document takes up to ~25 s
// here; a new query or Reset replaces a busy worker long before): jq cannot be interrupted inside its
// worker, so the worker is ended and a fresh one loads the engine again.
export const JQ_TIME_LIMIT_MS = 120_000;
// A new request behind one that has run this long does not wait for it: the worker is
// replaced, as the older answer would be dropped anyway.
export const JQ_SUPERSEDE_AFTER_MS = 1_000;
export const JQ_TIME_LIMIT_MESSAGE = `The jq filter ran for more than ${JQ_TIME_LIMIT_MS / 1000} seconds and was stopped`;
const WORKER_FAILURE_MESSAGE = "An unexpected worker error occurred";

export interface JqClient {
  runFilter(json: string, filter: string): void;
  // Shows a failure found before jq was asked (the document does not parse), as a reply would.
  fail(message: string): void;
  close(): void;
}

export interface JqClientOptions {
  timeLimitMs?: number;
  supersedeAfterMs?: number;
  now?: () => number;
}

export function startJqClient(
  startWorker: () => JqWorkerHandle,
  onChange: (state: JqClientState) => void,
  { timeLimitMs = JQ_TIME_LIMIT_MS, supersedeAfterMs = JQ_SUPERSEDE_AFTER_MS, now = () => Date.now() }: JqClientOptions = {},
): JqClient {
  let state = INITIAL_JQ_STATE;
  let latest = 0;
  let worker: JqWorkerHandle | null = null;
  let runningSince: number | null = null; // when the newest request went out, until answered
  let limitTimer: ReturnType<typeof setTimeout> | undefined;
  let closed = false;

  const update = (change: Partial<JqClientState>) => {
    state = { ...state, ...change };
    onChange(state);
  };

  const settle = () => {
    runningSince = null;
    clearTimeout(limitTimer);
  };

  const onMessage = (message: JqWorkerMessage) => {
    if (message.type === "ready") {
      if (!state.isReady) update({ isReady: true });
    } else if (message.type === "error") {
      update({ error: message.error, isLoading: false });
    } else if (message.id === latest) {
      settle();
      if (message.error !== null) update({ isLoading: false, error: message.error, output: "" });
      else update({ isLoading: false, error: null, output: message.result ?? "" });
    }
  };

  const spawn = () => {
    const started = startWorker();
    started.onmessage = (event) => {
      if (worker === started) onMessage(event.data);
    };
    started.onerror = (event) => {
      event.preventDefault?.();
      if (worker !== started) return;
      settle();
      replace();
      update({ isLoading: false, error: event.message || WORKER_FAILURE_MESSAGE });
    };
    worker = started;
  };

  const replace = () => {
    worker?.terminate();
    worker = null;
    if (!closed) spawn();
  };

  spawn();

  return {
    runFilter(json, filter) {
      if (worker === null) return;
      if (json.trim() === "" || filter.trim() === "") {
        latest++; // an answer still on its way is for a query no longer shown
        settle();
        update({ output: "", error: null, isLoading: false });
        return;
      }
      if (runningSince !== null && now() - runningSince >= supersedeAfterMs) replace();
      const id = ++latest;
      update({ isLoading: true, error: null });
      runningSince = now();
      clearTimeout(limitTimer);
      limitTimer = setTimeout(() => {
        if (latest !== id) return;
        settle();
        replace();
        update({ isLoading: false, error: JQ_TIME_LIMIT_MESSAGE, output: "" });
      }, timeLimitMs);
      worker?.postMessage({ id, json, filter });
    },
    fail(message) {
      latest++;
      settle();
      update({ isLoading: false, error: message, output: "" });
    },
    close() {
      closed = true;
      settle();
      worker?.terminate();
      worker = null;
    },
  };
}
