// The engine door: document handles and the models of them. The workspace's own calls
// (its text, parses and actions) are in workspace.ts.

import { failureText } from "./bridgeError";
import { callBridge } from "./host";
import { WorkspaceCalls } from "./workspace";

export interface ParseOutcome {
  data: number | null; // the document's handle; the owner releases it
  error?: string;
  cancelled?: true; // the user stopped the parse
  durationMs: number;
}

export interface ParseWorker {
  parse(text: string): Promise<ParseOutcome>;
  close(): void; // outstanding parses are dropped without completing
}

// A parse worker for a text the page holds itself (a tool page's), parsed as the workspace's is
// (trimmed; `{}` when blank). Each parse sends the text
// to a host worker of its own, where it is made, once. The workspace's document does not go
// this way: its text is already in the host.
export function startParseWorker(): ParseWorker {
  const calls = new WorkspaceCalls();
  let version = 0;
  let nextId = 1;
  let closed = false;
  return {
    async parse(text) {
      const mine = ++version;
      void calls.setText(mine, text).catch(() => {});
      const outcome = await calls.parse(nextId++, mine).then(
        (answer): ParseOutcome => ({ data: answer.data, error: answer.error, cancelled: answer.cancelled, durationMs: answer.durationMs ?? 0 }),
        (failure: unknown): ParseOutcome => ({
          data: null,
          error: failureText(failure) || String(failure),
          durationMs: 0,
        }),
      );
      if (!closed) return outcome;
      // Answered after the worker was closed: nobody owns the document.
      if (outcome.data !== null) releaseDocument(outcome.data);
      return new Promise<ParseOutcome>(() => {});
    },
    close() {
      closed = true;
      calls.close();
    },
  };
}

export function releaseDocument(handle: number): void {
  void callBridge("engine.release", { handle }).catch(() => {});
}

export function writeDocumentText(handle: number, indented: boolean): Promise<string> {
  return callBridge("engine.write_text", { handle, indented });
}

export type EngineNoticeKind = "information" | "success" | "warning" | "error";
export interface EngineNotice {
  kind: EngineNoticeKind;
  text: string;
  autoFix: boolean; // offers the "Click here to auto-fix" link that runs Fix JSON
  durationMs: number;
}
