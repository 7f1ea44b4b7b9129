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
  // The background structural check, queued behind the parses: the notice to raise, if any.
  check(text: string): Promise<EngineNotice | null>;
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
    check(text) {
      return workspace.then((ws) => checkInBackground(ws, text));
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

export type EngineNoticeKind = "information" | "success" | "warning" | "error";
export interface EngineNotice {
  kind: EngineNoticeKind;
  text: string;
  autoFix: boolean; // offers the "Click here to auto-fix" link that runs Fix JSON
  durationMs: number;
}
export interface TextActionOutcome {
  text: string | null; // the new document text, when the action replaces it
  notice: EngineNotice | null;
}
export type TextAction = "beautify" | "minify" | "stringify" | "parse" | "fix" | "import" | "export";

// A toolbar action on the document text, run off the window's thread. `argument` is the
// file name for "import" and the format for "export".
export function runTextAction(action: TextAction, text: string, argument = ""): Promise<TextActionOutcome> {
  return callBridge("engine.text_action", { action, argument }, text);
}

// The import conversion of a file's text, chosen by its media type (may be empty) and name.
// A file taken as it is never travels to the engine: a big document would cross twice.
export async function convertImport(content: string, fileName: string, mediaType = ""): Promise<TextActionOutcome> {
  if ((await callBridge("engine.import_source", { fileName, mediaType })) === null) return { text: content, notice: null };
  return callBridge("engine.text_action", { action: "import", argument: fileName, mediaType }, content);
}

// The background structural check on the workspace's worker: the notice to raise, if any.
export function checkInBackground(workspace: number, text: string): Promise<EngineNotice | null> {
  return callBridge("engine.background_check", { workspace }, text);
}

export interface DocumentSummary {
  type: "null" | "boolean" | "number" | "string" | "array" | "object";
  size: number; // members or elements; 0 for a scalar
}

export function summarizeDocument(handle: number): Promise<DocumentSummary> {
  return callBridge("engine.summary", { handle });
}
