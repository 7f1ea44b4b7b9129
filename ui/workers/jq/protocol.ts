// Messages between the query panel's jq client and the jq worker.

export interface JqRequest {
  id: number; // counts up from 1 for each panel
  json: string; // the editor text, not yet parsed
  filter: string;
}

export type JqWorkerMessage =
  | { type: "ready" }
  | { type: "error"; error: string } // loading failed: "Failed to initialize jq: …"
  | JqReply;

// Exactly one of result and error is non-null.
export interface JqReply {
  type?: undefined;
  id: number;
  result: string | null;
  error: string | null;
}
