// The diff and schema pages' engine calls. The host keeps a mirror of each editor's text
// and its parsed form under a session: an edit travels as the editor's changes and re-reads
// only the text it changed.

import { callBridge } from "./host";
import type { TextChange } from "./protocol";
import { wholeText } from "./wholeText";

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

// A long list of an answer: its length and first items; the others are fetched by parts
// (listItems) as they are shown. `list` names it within the page's session.
export interface PagedList<T> {
  count: number;
  list: number;
  items: T[];
}

export interface DiffAnswer {
  left: SideState;
  right: SideState;
  differences: PagedList<DiffEntry> | null; // null while either side is invalid
}

export interface ValidationError {
  path: string;
  message: string;
}
export interface ValidationResult {
  valid: boolean;
  errors: PagedList<ValidationError>;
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

// One step of a side's text on its way to the host's mirror: the editor's changes made on
// version `base`, or the whole text.
export type TextStep = { kind: "edit"; base: number; version: number; changes: TextChange[] } | { kind: "set"; version: number; text: string };

export interface TextStepParams<S extends string> {
  session: number;
  side: S;
  version: number;
  base?: number;
  changes?: TextChange[];
  text?: string; // a whole text that holds a lone surrogate; any other is the body
  answer: boolean; // whether to answer the engine's model of the session's texts
}

// `answer` is null when not asked for, when the edit was refused (the mirror then waits for
// the whole text), or while the other text is out of step.
export interface StepAnswer<A> {
  accepted: boolean;
  answer: A | null;
}

function stepCall<S extends string>(session: number, side: S, step: TextStep, answer: boolean): { params: TextStepParams<S>; body?: string } {
  if (step.kind === "edit") return { params: { session, side, version: step.version, base: step.base, changes: step.changes, answer } };
  return wholeText({ session, side, version: step.version, answer }, step.text);
}

// Takes one step of a side's text and answers the comparison.
export function diffStep(session: number, side: DiffSide, step: TextStep, answer: boolean): Promise<StepAnswer<DiffAnswer>> {
  const call = stepCall(session, side, step, answer);
  return callBridge("tools.diff", call.params, call.body);
}

// Takes one step of the data or schema text and answers both texts' state and the validation.
export function schemaStep(session: number, side: SchemaSide, step: TextStep, answer: boolean): Promise<StepAnswer<SchemaAnswer>> {
  const call = stepCall(session, side, step, answer);
  return callBridge("tools.schema_check", call.params, call.body);
}

// Items [from, from + count) of the session's list `list`; null once a newer answer replaced it.
export function listItems<T>(session: number, list: number, from: number, count: number): Promise<T[] | null> {
  return callBridge("tools.list_items", { session, list, from, count }) as Promise<T[] | null>;
}

// The sides whose texts the pages' lists point into: the diff's two, and the data the
// validation errors are about.
export type LocatedSide = DiffSide | "data";

// [from, to) in UTF-16 units, as the editor counts.
export interface TextRange {
  from: number;
  to: number;
}

// Where the value at `path` (written as the side's page writes its paths) stands in the
// side's text at `version`; null once the text has moved on, or when the path names nothing there.
export function locateValue(session: number, side: LocatedSide, version: number, path: string): Promise<TextRange | null> {
  return callBridge("tools.locate", { session, side, version, path });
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
