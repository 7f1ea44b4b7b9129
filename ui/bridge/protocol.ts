// The names shared with the native host, declared once: commands with their arguments and
// results, the bridge's own methods, and the host's message names.

// The six host commands, rows of the method table like every other method; a failure is
// their plain text (the BridgeError kind "command_failed").
export interface HostCommands {
  get_launch_file_path: { params: Record<string, never>; result: string | null };
  read_text_file_path: { params: { path: string }; result: string };
  write_text_file_path: { params: { path: string; contents: string }; result: null };
  desktop_app_version: { params: Record<string, never>; result: string };
  fetch_latest_update: { params: Record<string, never>; result: import("./update/updateState").UpdateCheckResult };
  open_external_url: { params: { url: string }; result: null };
}

// What went wrong in a failed method, as the host names it ({kind, message}): the engine's
// kinds, then the bridge's own.
export type HostFailureKind =
  | "syntax"
  | "limit"
  | "invalid_input"
  | "unsupported"
  | "out_of_memory"
  | "cancelled" // the user stopped the work
  | "out_of_step" // the host no longer holds the text at the version named; send it whole and repeat
  | "unknown_handle" // the host does not hold what the call names (released, stopped, never made)
  | "too_large"; // the answer is too large for the page to hold
// A failed call in the page: a host command's plain text, or no host to answer.
export type BridgeErrorKind = HostFailureKind | "command_failed" | "unavailable";

export interface FileFilter {
  name: string;
  extensions: string[];
}

export interface ParseAnswer {
  id: number;
  data: number | null; // a document handle owned by the host
  error?: string;
  cancelled?: true; // the user stopped the parse
  durationMs: number;
}

// How far the workspace's worker has read its file or parsed its text, in bytes.
export interface WorkProgress {
  stage: "reading" | "parsing";
  done: number;
  total: number;
}

// One change of the editor's text, in UTF-16 units: `removed` units at `offset` replaced by `text`.
export interface TextChange {
  offset: number;
  removed: number;
  text: string;
}

// What the host worked out about a big text it made: how many lines, where they start (fetched
// from `at` as 32-bit numbers) and what kinds of characters the text holds. The editor takes
// the text with these instead of scanning it again.
export interface HostTextLines {
  at: string;
  count: number;
  units: number; // the text's length in UTF-16 units
  cr: number;
  lf: number;
  crlf: number;
  basicAscii: boolean;
  rtl: boolean; // may hold a right-to-left letter
  separators: boolean; // may hold U+2028 or U+2029
  singleByte: boolean; // the text comes as one byte per character, windows-1252, not as UTF-8
}

// The line index of a text, as the page holds it.
export type LineIndex = Omit<HostTextLines, "at" | "singleByte"> & { starts: Uint32Array };

// A text the host made for the editor: where to fetch it (null when the editor's own text
// stays) and, when big, its line index; the notice to raise, and for Fix JSON the new text's
// parse.
// An unsaved text an earlier run left: the file it belongs to, when it last changed, and
// whether that file changed on disk since.
export interface KeptText {
  id: string;
  path: string | null;
  modifiedMs: number;
  changedOnDisk: boolean;
}
export interface JournalList {
  problem: string | null; // why unsaved texts cannot be kept
  journals: KeptText[]; // newest first, a few at most
  unreadable: number; // left unread: damaged or written by a newer version
}

export interface HostTextAnswer {
  text: string | null;
  lines: HostTextLines | null;
  notice: import("./engine").EngineNotice | null;
  handle: number | null;
  big: BigTextFacts | null; // a text shown in the big-text view instead of the editor
}

// A text the host keeps for the big-text view.
export interface BigTextFacts {
  id: number;
  bytes: number;
  lineCount: number;
}

// One line's piece: bytes [from, to) of a line of `length` bytes.
export interface BigTextPiece {
  line: number;
  text: string;
  from: number;
  to: number;
  length: number;
}

export interface BigTextMatch {
  line: number;
  column: number; // bytes of the line
  length: number;
}

// The workspace a crashed page left, now the page's that replaced it, with the file its
// text belongs to.
export interface RecoveredWorkspace {
  workspace: number;
  filePath: string | null;
}

// A file another program changed or deleted since the workspace opened or saved it: the
// save wrote nothing, and the user chooses what to do.
export type FileChangeOnDisk = "changed" | "vanished";

// A save or export under way in the host: bytes written, of `total` (0 when not known until
// it ends, as for an export).
export interface FileWriteProgress {
  written: number;
  total: number;
}
export type ChangedFileChoice = "overwrite" | "saveAs" | "cancel";

export interface BridgeMethods extends HostCommands {
  listen: { params: { name: string }; result: number };
  unlisten: { params: { id: number }; result: null };
  "dialog.open": { params: { filters: FileFilter[] }; result: string | null };
  "dialog.save": { params: { defaultName: string; filters: FileFilter[] }; result: string | null };
  "dialog.changed_on_disk": { params: { path: string; vanished: boolean }; result: ChangedFileChoice };
  "window.set_title": { params: { title: string }; result: null };
  "clipboard.read_text": { params: Record<string, never>; result: string };
  "clipboard.write_text": { params: Record<string, never>; result: null }; // the text travels as the body
  "file.read_text": { params: { path: string }; result: { text: string } }; // the path to fetch the text from
  "ui.first_paint": { params: Record<string, never>; result: null };
  "workspace.start": { params: { journaled?: boolean }; result: { workspace: number } };
  "workspace.stop": { params: { workspace: number }; result: null };
  "workspace.edit": { params: { workspace: number; base: number; version: number; changes: TextChange[] }; result: { accepted: boolean; journalProblem?: string } };
  "workspace.restore": { params: { workspace: number; journal: string; version: number }; result: HostTextAnswer & { path: string | null; changedOnDisk: boolean } };
  "workspace.reopen": { params: { workspace: number; version: number }; result: HostTextAnswer };
  "journal.list": { params: Record<string, never>; result: JournalList };
  "journal.discard": { params: { journal: string }; result: null };
  "workspace.recover": { params: Record<string, never>; result: RecoveredWorkspace | null };
  "workspace.set_text": { params: { workspace: number; version: number; text?: string }; result: null }; // else the text is the body
  "workspace.parse": { params: { workspace: number; id: number; version: number }; result: ParseAnswer };
  "workspace.progress": { params: { workspace: number }; result: WorkProgress | null };
  "workspace.cancel_parse": { params: { workspace: number }; result: null };
  "workspace.check": { params: { workspace: number; version: number }; result: import("./engine").EngineNotice | null };
  "workspace.transform": { params: { workspace: number; action: string; base: number; version: number }; result: HostTextAnswer };
  "workspace.open_file": { params: { workspace: number; path: string; version: number }; result: HostTextAnswer };
  "workspace.to_editor": { params: { workspace: number; base: number; version: number }; result: HostTextAnswer };
  "bigtext.window": { params: { text: number; first: number; count: number; column: number; width: number }; result: { lineCount: number; bytes: number; lines: BigTextPiece[] } };
  "bigtext.release": { params: { text: number }; result: null };
  "bigtext.find_start": { params: { text: number; query: string; matchCase: boolean }; result: { search: number } };
  "bigtext.find_progress": { params: { search: number }; result: { scanned: number; total: number; count: number; done: boolean } };
  "bigtext.find_next": { params: { search: number; line: number; column: number; backwards: boolean }; result: { match: BigTextMatch | null } };
  "bigtext.find_cancel": { params: { search: number }; result: null };
  "bigtext.copy": { params: { text: number; first: number; last: number; confirmed: boolean }; result: { bytes: number; copied: boolean } };
  "workspace.import": { params: { workspace: number; version: number; fileName: string; mediaType: string }; result: HostTextAnswer }; // the file's text is the body
  "workspace.paste": { params: { workspace: number; version: number }; result: HostTextAnswer };
  "workspace.copy": { params: { workspace: number; version: number }; result: { copied: boolean } };
  "workspace.save": {
    params: { workspace: number; version: number; path: string; overwrite?: boolean };
    result: { changedOnDisk: FileChangeOnDisk | null; cancelled: boolean };
  };
  "workspace.export": {
    params: { workspace: number; version: number; format: string; handle?: number };
    result: { path: string | null; notice: import("./engine").EngineNotice | null };
  };
  "workspace.write_progress": { params: { workspace: number }; result: FileWriteProgress | null };
  "workspace.write_cancel": { params: { workspace: number }; result: null };
  "engine.release": { params: { handle: number }; result: null };
  "engine.write_text": { params: { handle: number; indented: boolean }; result: string };
  "tools.open_session": { params: { tool: import("./toolTexts").ToolName }; result: { session: number } };
  "tools.close_session": { params: { session: number }; result: null };
  "tools.diff": { params: import("./toolTexts").TextStepParams<import("./toolTexts").DiffSide>; result: import("./toolTexts").StepAnswer<import("./toolTexts").DiffAnswer> };
  "tools.schema_check": { params: import("./toolTexts").TextStepParams<import("./toolTexts").SchemaSide>; result: import("./toolTexts").StepAnswer<import("./toolTexts").SchemaAnswer> };
  "tools.locate": { params: { session: number; side: import("./toolTexts").LocatedSide; version: number; path: string }; result: import("./toolTexts").TextRange | null };
  "tools.list_items": { params: { session: number; list: number; from: number; count: number }; result: unknown[] | null };
  "tools.format": { params: import("./toolTexts").Reserved & { side: string }; result: import("./toolTexts").MadeTextAnswer<unknown> };
  "tools.swap": { params: { session: number; left: { base: number; version: number }; right: { base: number; version: number }; answer: boolean }; result: { answer: import("./toolTexts").DiffAnswer | null } };
  "tools.import": { params: import("./toolTexts").Reserved & { side: string; fileName: string; mediaType: string; convert: boolean }; result: import("./toolTexts").MadeTextAnswer<unknown> }; // the file's text is the body
  "tools.export": { params: { session: number; side: import("./toolTexts").DiffSide; version: number; kind: "json" | "txt" }; result: { path: string | null } };
  "tools.schema_generate": { params: { session: number; dataVersion: number; version: number; answer: boolean }; result: import("./toolTexts").MadeTextAnswer<import("./toolTexts").SchemaAnswer> };
  "tools.schema_load": { params: { session: number; name: string; version: number; answer: boolean }; result: import("./toolTexts").MadeTextAnswer<import("./toolTexts").SchemaAnswer> };
  "tools.schema_mock": { params: import("./toolTexts").MockSettings & { session: number; version: number }; result: { text: string } };
  "tools.schema_library": { params: Record<string, never>; result: import("./toolTexts").SchemaTemplate[] };
  "tree.open": { params: { handle: number; performanceMode: boolean }; result: number };
  "tree.update": { params: { tree: number; handle: number; performanceMode: boolean; search: string }; result: null };
  "tree.window": { params: { tree: number; start: number; count: number; selected: string }; result: import("./views").TreeWindow };
  "tree.action": { params: { tree: number; action: import("./views").TreeAction; location?: string; batch?: number }; result: null };
  "tree.step": { params: { tree: number; from: string; forward: boolean }; result: import("./views").MatchStep | null };
  "tree.close": { params: { tree: number }; result: null };
  "tree.copy": { params: { handle: number; location: string; what: "value" | "path" | "snippet" }; result: string };
  "table.model": { params: import("./views").TableRequest; result: import("./views").TableModel };
  "stats.compute": { params: { handle: number }; result: import("./views").JsonStats | null };
  "engine.graph": { params: { handle: number; depth: number }; result: import("./viewModels").GraphModel };
  "engine.cards": { params: { handle: number }; result: import("./viewModels").CardDiagram };
  "engine.cards_search": { params: { handle: number; query: string }; result: string[] };
  "query.jsonpath": { params: { handle: number; query: string }; result: string | null };
  "query.aids": { params: { handle: number | null }; result: import("./query").QueryAids };
  "query.build": { params: { field: string; operator: string; value: string }; result: string | null };
  "query.syntax_references": { params: Record<string, never>; result: import("./query").SyntaxReferences };
  "query.open_manual": { params: { name: import("./query").ReferenceName }; result: null }; // the host opens the reference's own address
  "workspace.rules": { params: Record<string, never>; result: import("./rules").ProgramRules };
  "tools.choices": { params: Record<string, never>; result: import("./typesCodecsJwt").TextToolChoices };
  "tools.generate_types": { params: { handle: number; language: string; name: string }; result: string };
  "tools.encode": { params: { scheme: string }; result: string }; // the text travels as the body
  "tools.decode": { params: { scheme: string }; result: string }; // the text travels as the body
  "tools.decode_jwt": { params: Record<string, never>; result: import("./typesCodecsJwt").DecodedJwt | null }; // token as the body
}
export type BridgeMethod = keyof BridgeMethods;

export const HostMessage = {
  open: "vellumtide://open",
  save: "vellumtide://save",
  saveAs: "vellumtide://save-as",
  viewTab: "vellumtide://view-tab",
  navigate: "vellumtide://navigate",
  checkUpdates: "vellumtide://check-updates",
} as const;
export type HostMessageName = (typeof HostMessage)[keyof typeof HostMessage];

export interface HostReply {
  id: number;
  ok: boolean;
  result?: unknown;
  error?: unknown;
}

// What the host installs in every page before its scripts run.
export interface HostPort {
  call(envelope: string, body?: string): Promise<HostReply>;
  on(name: string, handler: (payload: unknown) => void): () => void;
}

declare global {
  interface Window {
    __vellumtideHost?: HostPort;
  }
}
