// The engine door: document handles and the models of them. The workspace's own calls
// (its text, parses and actions) are in workspace.ts.

import { callBridge } from "./host";

export interface ParseOutcome {
  data: number | null; // the document's handle; the owner releases it
  error?: string;
  durationMs: number;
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
export interface DocumentSummary {
  type: "null" | "boolean" | "number" | "string" | "array" | "object";
  size: number; // members or elements; 0 for a scalar
}

export function summarizeDocument(handle: number): Promise<DocumentSummary> {
  return callBridge("engine.summary", { handle });
}
