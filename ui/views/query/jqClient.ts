// The query panel's side of the jq worker: numbered requests, answers to anything but the
// newest request dropped, and a worker that is ended and replaced when a filter runs away.

import type { JqRequest, JqWorkerMessage } from "../../workers/jq/protocol";

export interface JqClientState {
  output: string;
  error: string | null;
  isLoading: boolean;
  isReady: boolean;
  // The filter in progress and when it was sent (the client's clock), while isLoading.
  running: { filter: string; since: number } | null;
  // The filter whose answer `output` is, so output of an older filter can be told apart.
  outputFilter: string | null;
}

export const INITIAL_JQ_STATE: JqClientState = { output: "", error: null, isLoading: false, isReady: false, running: null, outputFilter: null };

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
export const JQ_STOPPED_MESSAGE = "Stopped: the filter did not finish";
const WORKER_FAILURE_MESSAGE = "An unexpected worker error occurred";

export interface JqClient {
  runFilter(json: string, filter: string): void;
  // Ends the filter in progress at once: its worker is replaced, since jq cannot be interrupted.
  stop(): void;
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
      const filter = state.running?.filter ?? null;
      settle();
      if (message.error !== null) update({ isLoading: false, running: null, error: message.error, output: "", outputFilter: null });
      else update({ isLoading: false, running: null, error: null, output: message.result ?? "", outputFilter: filter });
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
      update({ isLoading: false, running: null, error: event.message || WORKER_FAILURE_MESSAGE });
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
        update({ output: "", error: null, isLoading: false, running: null, outputFilter: null });
        return;
      }
      if (runningSince !== null && now() - runningSince >= supersedeAfterMs) replace();
      const id = ++latest;
      runningSince = now();
      update({ isLoading: true, error: null, running: { filter, since: runningSince } });
      clearTimeout(limitTimer);
      limitTimer = setTimeout(() => {
        if (latest !== id) return;
        settle();
        replace();
        update({ isLoading: false, running: null, error: JQ_TIME_LIMIT_MESSAGE, output: "", outputFilter: null });
      }, timeLimitMs);
      worker?.postMessage({ id, json, filter });
    },
    stop() {
      if (runningSince === null) return;
      latest++;
      settle();
      replace();
      // The older output stays, still marked as another filter's.
      update({ isLoading: false, running: null, error: JQ_STOPPED_MESSAGE });
    },
    fail(message) {
      latest++;
      settle();
      update({ isLoading: false, running: null, error: message, output: "", outputFilter: null });
    },
    close() {
      closed = true;
      settle();
      worker?.terminate();
      worker = null;
    },
  };
}
