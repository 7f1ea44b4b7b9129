// The diff and schema pages' engine calls. A page owns its texts; the host keeps the
// parsed form of each under a session, so an edit sends only the text that changed.

import { callBridge } from "./host";

export type DiffSide = "left" | "right";
export type SchemaSide = "data" | "schema";

export interface SideState {
  blank: boolean; // empty after trimming: read as {}
  valid: boolean;
}

export type DiffChange = "added" | "removed" | "modified";
export interface DiffEntry {
  path: string;
  type: DiffChange;
  value: string | { left: string; right: string }; // compact JSON texts; the pair for "modified"
}

export interface DiffAnswer {
  left: SideState;
  right: SideState;
  differences: DiffEntry[] | null; // null while either side is invalid
}

export interface ValidationError {
  path: string;
  message: string;
}
export interface ValidationResult {
  valid: boolean;
  errors: ValidationError[];
}

export interface SchemaAnswer {
  data: SideState;
  schema: SideState; // a schema whose value is null does not count as valid
  validation: ValidationResult | null; // null while either text is blank
}

export interface SchemaTemplate {
  name: string;
  description: string;
  category: string;
  schema: string; // the indented text loaded into the schema text
}

export interface MockSettings {
  profile: string;
  rows: number;
  seed: number;
}

export async function openTextSession(): Promise<number> {
  return (await callBridge("tools.open_session", {})).session;
}

export function closeTextSession(session: number): void {
  void callBridge("tools.close_session", { session }).catch(() => {});
}

// Sets one side's text (version increases with each edit) and answers the comparison.
export function diffSide(session: number, side: DiffSide, version: number, text: string): Promise<DiffAnswer> {
  return callBridge("tools.diff", { session, side, version }, text);
}

// Sets the data or schema text and answers both texts' state and the validation.
export function schemaSide(session: number, side: SchemaSide, version: number, text: string): Promise<SchemaAnswer> {
  return callBridge("tools.schema_check", { session, side, version }, text);
}

// One-off actions take the text itself, so they never act on an older edit.

// The text's value in the indented form (a blank text gives {}); rejects when it does not parse.
export function formatText(text: string): Promise<string> {
  return callBridge("tools.format", {}, text);
}

// The schema of the data text, indented; rejects with the reason when it cannot be made.
export function generateSchema(dataText: string): Promise<string> {
  return callBridge("tools.schema_generate", {}, dataText);
}

// Mock rows for the schema text, indented; rejects with "Provide a valid schema first".
export function generateMock(schemaText: string, settings: MockSettings): Promise<string> {
  return callBridge("tools.schema_mock", settings, schemaText);
}

export function schemaLibrary(): Promise<SchemaTemplate[]> {
  return callBridge("tools.schema_library", {});
}
