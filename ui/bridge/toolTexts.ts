// The diff and schema pages' engine calls. The host keeps a mirror of each editor's text
// and its parsed form under a session: an edit travels as the editor's changes and re-reads
// only the text it changed. The pages' actions name the session, the text and its version,
// and work on the host's copies; a text they make comes back once, through the outbox.

import { fetchHostText } from "./files";
import { callBridge } from "./host";
import type { HostTextLines, LineIndex, TextChange } from "./protocol";
import { wholeText } from "./wholeText";
import { fetchMadeText } from "./workspace";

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
}

export interface MockSettings {
  profile: string;
  rows: number;
  seed: number;
}

export type ToolName = "diff" | "schema";

export async function openTextSession(tool: ToolName): Promise<number> {
  return (await callBridge("tools.open_session", { tool })).session;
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

// A text the host made for a side and now holds at the version the page reserved, with the
// notice to raise and, when asked for, the engine's new answer about the session's texts.
export interface MadeTextAnswer<A> {
  text: string | null; // where the page takes it; null when the page's own text stays
  lines: HostTextLines | null;
  notice: import("./engine").EngineNotice | null;
  answer: A | null;
}

export interface MadeText<A> {
  text: string | null; // null when the page's own text stays
  lines: LineIndex | null;
  notice: import("./engine").EngineNotice | null;
  answer: A | null;
}

async function taken<A>(made: MadeTextAnswer<A>): Promise<MadeText<A>> {
  return { ...(await fetchMadeText(made.text, made.lines)), notice: made.notice, answer: made.answer };
}

// Where a text the host makes for a side goes, and whether to answer the engine's model.
export interface Reserved {
  session: number;
  base: number;
  version: number;
  answer: boolean;
}

// The side's value at `base`, indented, as its text at `version`; rejects when it does not parse.
export async function formatSideText<A>(at: Reserved, side: string): Promise<MadeText<A>> {
  // The answer is the model of the session's page, which the caller names.
  return taken((await callBridge("tools.format", { ...at, side })) as MadeTextAnswer<A>);
}

// The two diff texts change places in the host; the page swaps its editors itself.
export async function swapSides(
  session: number,
  left: { base: number; version: number },
  right: { base: number; version: number },
  answer: boolean,
): Promise<DiffAnswer | null> {
  return (await callBridge("tools.swap", { session, left, right, answer })).answer;
}

// A file the page read becomes the side's text: converted by its name and media type when
// `convert` (the converted text comes back), else as it is.
export async function importSideText<A>(at: Reserved, side: string, raw: string, file: { name: string; type: string }, convert: boolean): Promise<MadeText<A>> {
  // A decoded file holds no lone surrogate: it travels beside the envelope.
  return taken((await callBridge("tools.import", { ...at, side, fileName: file.name, mediaType: file.type, convert }, raw)) as MadeTextAnswer<A>);
}

// Writes the diff side at `version` to a file the user picks: as JSON (indented when it
// parses) or as plain text. Null when the dialog was cancelled.
export async function exportSideFile(session: number, side: DiffSide, version: number, kind: "json" | "txt"): Promise<string | null> {
  return (await callBridge("tools.export", { session, side, version, kind })).path;
}

// The schema of the data at `dataVersion` as the schema text at `at.version`; rejects with the reason.
export async function generateSchema(at: Reserved, dataVersion: number): Promise<MadeText<SchemaAnswer>> {
  return taken(await callBridge("tools.schema_generate", { session: at.session, version: at.version, answer: at.answer, dataVersion }));
}

// The library's schema `name` as the schema text at `at.version`.
export async function loadLibrarySchema(at: Reserved, name: string): Promise<MadeText<SchemaAnswer>> {
  return taken(await callBridge("tools.schema_load", { session: at.session, version: at.version, answer: at.answer, name }));
}

// Mock rows for the schema text at `version`, indented; rejects with "Provide a valid schema first".
export async function generateMock(session: number, version: number, settings: MockSettings): Promise<string> {
  return fetchHostText((await callBridge("tools.schema_mock", { session, version, ...settings })).text);
}

export function schemaLibrary(): Promise<SchemaTemplate[]> {
  return callBridge("tools.schema_library", {});
}
