// The engine door's parse worker: one per workspace, on its own native thread. Requests
// carry increasing ids from 1; answers are matched by id, and closing the worker drops
// outstanding requests without completing them.

import { callBridge } from "./host";

export interface ParseOutcome {
  data: number | null; // the document's handle; the owner releases it
  error?: string;
  durationMs: number;
}

export interface ParseWorker {
  parse(text: string): Promise<ParseOutcome>;
  close(): void;
}

export function startParseWorker(): ParseWorker {
  const outstanding = new Map<number, (outcome: ParseOutcome) => void>();
  const workspace = callBridge("engine.start_parse_worker", {}).then((w) => w.workspace);
  let nextId = 1;
  let closed = false;

  return {
    parse(text) {
      const id = nextId++;
      return new Promise<ParseOutcome>((resolve) => {
        outstanding.set(id, resolve);
        void workspace
          .then((ws) => callBridge("engine.parse", { workspace: ws, id }, text))
          .then(
            (answer) => {
              const complete = outstanding.get(answer.id);
              if (complete === undefined) {
                // Answered after the worker was closed: nobody owns the document.
                if (answer.data !== null) releaseDocument(answer.data);
                return;
              }
              outstanding.delete(answer.id);
              complete({ data: answer.data, error: answer.error, durationMs: answer.durationMs ?? 0 });
            },
            (failure: unknown) => {
              const complete = outstanding.get(id);
              outstanding.delete(id);
              const message = typeof failure === "object" && failure !== null && "error" in failure ? String(failure.error) : String(failure);
              complete?.({ data: null, error: message, durationMs: 0 });
            },
          );
      });
    },
    close() {
      if (closed) return;
      closed = true;
      outstanding.clear();
      void workspace.then((ws) => callBridge("engine.stop_parse_worker", { workspace: ws })).catch(() => {});
    },
  };
}

export function releaseDocument(handle: number): void {
  void callBridge("engine.release", { handle }).catch(() => {});
}

export function writeDocumentText(handle: number, indented: boolean): Promise<string> {
  return callBridge("engine.write_text", { handle, indented });
}
