import { useEffect, useRef, useState } from "react";

import { DEFAULT_FONT } from "../shell/preferences";
import { isDark, useDarkTheme } from "./theme";
import type { monaco } from "./monaco";
import { showMark, type EditorMark } from "./editorMark";
import type { OverviewStrip } from "./overviewStrip";
import type { LineIndex, TextChange } from "../bridge/protocol";
import type { EditorSurface } from "./documentSync";
import type { WholeTextHistory } from "./wholeTextHistory";

// The code editor library is a chunk of its own, fetched when the first editor mounts.
interface EditorLibrary {
  monaco: typeof monaco;
  createTextModel: typeof import("./monaco").createTextModel;
  restoreLanguageWhenSmall: typeof import("./monaco").restoreLanguageWhenSmall;
  attachOverviewStrip: typeof import("./overviewStrip").attachOverviewStrip;
  WholeTextHistory: typeof import("./wholeTextHistory").WholeTextHistory;
}
let library: Promise<EditorLibrary> | null = null;
function loadEditorLibrary(): Promise<EditorLibrary> {
  library ??= Promise.all([import("./monaco"), import("./overviewStrip"), import("./wholeTextHistory")]).then(([m, s, h]) => ({
    monaco: m.monaco,
    createTextModel: m.createTextModel,
    restoreLanguageWhenSmall: m.restoreLanguageWhenSmall,
    attachOverviewStrip: s.attachOverviewStrip,
    WholeTextHistory: h.WholeTextHistory,
  }));
  return library;
}

// Texts longer than this replace the editor's model instead of being edited in.
const WHOLE_MODEL_SWAP_CHARS = 4 * 1024 * 1024;

// The longest text the stand-in lays out while the code editor loads: a text area takes
// seconds over tens of megabytes.
const STAND_IN_CHARS = 1024 * 1024;

// An owner that keeps the text itself (the workspace): it hears each change as it is made
// and puts texts into the editor through the surface it is given, instead of `value`.
export interface EditorLink {
  initialText(): string;
  initialLines(): LineIndex | null; // the line index of that text, when the host made it
  attach(surface: EditorSurface): void;
  detach(surface: EditorSurface): void;
  edited(changes: TextChange[]): void;
  replacedByPage(text: string): void;
  restoredByEditor(): void; // Undo or Redo across a swap put back a whole text the editor held
}

export interface JsonEditorProps {
  value?: string;
  onChange?: (text: string) => void;
  link?: EditorLink;
  fontFamily?: string;
  fontSize?: number;
  placeholder?: string;
  language?: string;
  readOnly?: boolean;
  // A text that replaces this one is on its way: the editor takes no edits meanwhile, and the
  // text that comes is one undoable edit, as any other replacement.
  waiting?: boolean;
  mark?: EditorMark | null; // a place the page points to: selected, scrolled to and tinted
}

// Puts a whole text into the editor. Big texts get a fresh model: an edit of that size takes
// the editor many seconds, and only a new model gets the editor's large-file handling; Undo
// reaches back across the swap through `history`. Otherwise one undoable edit with a stop on
// each side: Ctrl+Z brings back exactly the text it replaced, never merged with the typing
// before it. A read-only editor keeps no history: its model takes the text directly. An
// editor waiting for this text refuses edits, so it takes them for this one alone.
function replaceText(
  lib: EditorLibrary,
  editor: monaco.editor.IStandaloneCodeEditor,
  text: string,
  lines: LineIndex | null,
  language: string,
  replacing: { current: boolean },
  history: WholeTextHistory,
  undoable: boolean,
) {
  const model = editor.getModel();
  if (model === null) return;
  if (text.length > WHOLE_MODEL_SWAP_CHARS || model.getValueLength() > WHOLE_MODEL_SWAP_CHARS) {
    history.swapTo(lib.createTextModel(text, lines, language), undoable);
    return;
  }
  replacing.current = true;
  const refusing = editor.getOption(lib.monaco.editor.EditorOption.readOnly);
  try {
    if (!undoable) {
      model.setValue(text);
    } else {
      if (refusing) editor.updateOptions({ readOnly: false });
      editor.pushUndoStop();
      editor.executeEdits("workspace", [{ range: model.getFullModelRange(), text }]);
      editor.pushUndoStop();
    }
  } finally {
    if (refusing && undoable) editor.updateOptions({ readOnly: true });
    replacing.current = false;
  }
}

// The document's code editor. A plain text area stands in until the first display frame
// after mounting and the editor library has loaded; the code editor then takes over with
// the same value.
export function JsonEditor({
  value = "",
  onChange = () => {},
  link,
  fontFamily = DEFAULT_FONT,
  fontSize = 12,
  placeholder = "",
  language = "json",
  readOnly = false,
  waiting = false,
  mark = null,
}: JsonEditorProps) {
  const host = useRef<HTMLDivElement>(null);
  const editor = useRef<monaco.editor.IStandaloneCodeEditor | null>(null);
  const change = useRef(onChange);
  change.current = onChange;
  const shown = useRef(value); // the text the editor holds, as last reported or applied
  const replacing = useRef(false);
  const strip = useRef<OverviewStrip | null>(null);
  const history = useRef<WholeTextHistory | null>(null);
  const tint = useRef<monaco.editor.IEditorDecorationsCollection | null>(null);
  const keepsHistory = useRef(!readOnly);
  keepsHistory.current = !readOnly;
  const refusesEdits = readOnly || waiting;
  const [lib, setLib] = useState<EditorLibrary | null>(null);
  // The stand-in takes the owner's text as it mounts, once: a text loaded meanwhile (the
  // launch file, tens of MB) waits for the code editor, a frame or two later, instead of
  // being laid out whole in the text area on the next render. A long text it holds at mount
  // it leaves to the code editor too, and takes no edits meanwhile (its empty text would
  // replace the document's).
  const [standInText] = useState(() => link?.initialText());
  const standInHoldsText = standInText === undefined || standInText.length <= STAND_IN_CHARS;
  const ready = lib !== null;
  const dark = useDarkTheme();

  useEffect(() => {
    let live = true;
    const frame = requestAnimationFrame(() => {
      void loadEditorLibrary().then((loaded) => {
        if (live) setLib(loaded);
      });
    });
    return () => {
      live = false;
      cancelAnimationFrame(frame);
    };
  }, []);

  useEffect(() => {
    if (lib === null || host.current === null) return undefined;
    const { monaco, createTextModel, restoreLanguageWhenSmall, attachOverviewStrip, WholeTextHistory } = lib;
    const created = monaco.editor.create(host.current, {
      model: createTextModel(link?.initialText() ?? value, link?.initialLines() ?? null, language),
      automaticLayout: true,
      minimap: { enabled: false },
      wordWrap: "on",
      scrollBeyondLastLine: false,
      tabSize: 2,
      unusualLineTerminators: "auto",
      cursorStyle: "line",
      cursorBlinking: "blink",
      cursorSmoothCaretAnimation: "on",
      overviewRulerLanes: 1,
      overviewRulerBorder: false,
      scrollbar: { verticalScrollbarSize: 12, horizontalScrollbarSize: 6 },
      fontFamily,
      fontSize,
      readOnly: refusesEdits,
      theme: dark ? "vellumtide-dark" : "vellumtide-light",
    });
    editor.current = created;
    shown.current = value;
    const swaps = new WholeTextHistory(monaco, created, () => {
      if (link !== undefined) return link.restoredByEditor();
      shown.current = created.getValue();
      change.current(shown.current);
    });
    history.current = swaps;
    const surface: EditorSurface = {
      text: () => created.getModel()?.getValue() ?? "",
      length: () => created.getModel()?.getValueLength() ?? 0,
      replace: (text, lines = null) => {
        tint.current?.clear(); // a mark means nothing in a whole new text
        replaceText(lib, created, text, lines, language, replacing, swaps, keepsHistory.current);
      },
    };
    link?.attach(surface);
    const subscription = created.onDidChangeModelContent((event) => {
      const model = created.getModel();
      if (model !== null) restoreLanguageWhenSmall(model, language);
      if (replacing.current || created.getOption(monaco.editor.EditorOption.readOnly)) return;
      swaps.edited();
      if (link !== undefined) {
        // Each change in order, its offset on the text the one before left.
        link.edited(event.changes.map((c) => ({ offset: c.rangeOffset, removed: c.rangeLength, text: c.text })));
        return;
      }
      // The editor hands out its text without copying it; reading it whole is left to
      // whoever needs it, so a key press in a huge document stays cheap.
      shown.current = created.getValue() ?? "";
      change.current(shown.current);
    });
    strip.current = attachOverviewStrip(created, isDark);
    tint.current = created.createDecorationsCollection();
    return () => {
      link?.detach(surface);
      strip.current?.dispose();
      strip.current = null;
      tint.current = null;
      subscription.dispose();
      const model = created.getModel();
      created.dispose();
      model?.dispose();
      swaps.dispose();
      history.current = null;
      editor.current = null;
    };
    // Created once; later input changes are applied below.
  }, [lib]);

  useEffect(() => {
    const current = editor.current;
    // The text this editor reported itself is the same string object: no comparison of contents.
    if (link !== undefined || lib === null || current == null || history.current === null || value === shown.current) return;
    shown.current = value;
    replaceText(lib, current, value, null, language, replacing, history.current, keepsHistory.current);
  }, [value, lib]);

  useEffect(() => {
    if (editor.current !== null && tint.current !== null) showMark(editor.current, tint.current, mark);
  }, [mark, ready]);

  useEffect(() => {
    editor.current?.updateOptions({ fontFamily, fontSize, readOnly: refusesEdits });
  }, [fontFamily, fontSize, refusesEdits, ready]);

  useEffect(() => {
    lib?.monaco.editor.setTheme(dark ? "vellumtide-dark" : "vellumtide-light");
    strip.current?.rebuild(); // the ticks take the theme's colours
  }, [dark, lib]);

  if (!ready) {
    return (
      <textarea
        className="json-editor json-editor--fallback"
        aria-label="Document text"
        spellCheck={false}
        placeholder={placeholder}
        readOnly={refusesEdits || !standInHoldsText}
        style={{ fontFamily, fontSize }}
        defaultValue={standInHoldsText ? standInText : ""}
        value={link === undefined ? value : undefined}
        onChange={(event) => {
          if (refusesEdits || !standInHoldsText) return;
          if (link !== undefined) link.replacedByPage(event.target.value);
          else onChange(event.target.value);
        }}
      />
    );
  }
  return <div className={`json-editor${dark ? " json-editor--dark" : ""}`} ref={host} data-testid="json-editor" />;
}
