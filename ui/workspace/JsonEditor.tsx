import { useEffect, useRef, useState } from "react";

import { DEFAULT_FONT } from "../shell/preferences";
import { isDark, useDarkTheme } from "./theme";
import type { monaco } from "./monaco";
import type { OverviewStrip } from "./overviewStrip";

// The code editor library is a chunk of its own, fetched when the first editor mounts.
interface EditorLibrary {
  monaco: typeof monaco;
  attachOverviewStrip: typeof import("./overviewStrip").attachOverviewStrip;
}
let library: Promise<EditorLibrary> | null = null;
function loadEditorLibrary(): Promise<EditorLibrary> {
  library ??= Promise.all([import("./monaco"), import("./overviewStrip")]).then(([m, s]) => ({
    monaco: m.monaco,
    attachOverviewStrip: s.attachOverviewStrip,
  }));
  return library;
}

// Texts longer than this replace the editor's model instead of being edited in.
const WHOLE_MODEL_SWAP_CHARS = 4 * 1024 * 1024;

export interface JsonEditorProps {
  value: string;
  onChange: (text: string) => void;
  fontFamily?: string;
  fontSize?: number;
  placeholder?: string;
  language?: string;
  readOnly?: boolean;
}

// The document's code editor. A plain text area stands in until the first display frame
// after mounting and the editor library has loaded; the code editor then takes over with
// the same value.
export function JsonEditor({
  value,
  onChange,
  fontFamily = DEFAULT_FONT,
  fontSize = 12,
  placeholder = "",
  language = "json",
  readOnly = false,
}: JsonEditorProps) {
  const host = useRef<HTMLDivElement>(null);
  const editor = useRef<monaco.editor.IStandaloneCodeEditor | null>(null);
  const change = useRef(onChange);
  change.current = onChange;
  const shown = useRef(value); // the text the editor holds, as last reported or applied
  const replacing = useRef(false);
  const strip = useRef<OverviewStrip | null>(null);
  const [lib, setLib] = useState<EditorLibrary | null>(null);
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
    const { monaco, attachOverviewStrip } = lib;
    const created = monaco.editor.create(host.current, {
      model: monaco.editor.createModel(value, language),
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
      readOnly,
      theme: dark ? "vellumtide-dark" : "vellumtide-light",
    });
    editor.current = created;
    shown.current = value;
    const subscription = created.onDidChangeModelContent(() => {
      if (replacing.current || created.getOption(monaco.editor.EditorOption.readOnly)) return;
      // The editor hands out its text without copying it; reading it whole is left to
      // whoever needs it, so a key press in a huge document stays cheap.
      shown.current = created.getValue() ?? "";
      change.current(shown.current);
    });
    strip.current = attachOverviewStrip(created, isDark);
    return () => {
      strip.current?.dispose();
      strip.current = null;
      subscription.dispose();
      const model = created.getModel();
      created.dispose();
      model?.dispose();
      editor.current = null;
    };
    // Created once; later input changes are applied below.
  }, [lib]);

  useEffect(() => {
    const current = editor.current;
    const model = current?.getModel();
    // The text this editor reported itself is the same string object: no comparison of contents.
    if (lib === null || current == null || model == null || value === shown.current) return;
    const previous = shown.current;
    shown.current = value;
    if (value.length > WHOLE_MODEL_SWAP_CHARS || previous.length > WHOLE_MODEL_SWAP_CHARS) {
      // A fresh model for big texts: an edit of that size takes the editor many seconds,
      // and only a new model gets the editor's large-file handling. Undo starts afresh.
      current.setModel(lib.monaco.editor.createModel(value, model.getLanguageId()));
      model.dispose();
      return;
    }
    // One undoable edit with a stop on each side: Ctrl+Z brings back exactly the text the
    // action replaced, never merged with the typing before it. A read-only editor refuses
    // edits, so its model takes the text directly.
    replacing.current = true;
    try {
      if (current.getOption(lib.monaco.editor.EditorOption.readOnly)) {
        model.setValue(value);
      } else {
        current.pushUndoStop();
        current.executeEdits("workspace", [{ range: model.getFullModelRange(), text: value }]);
        current.pushUndoStop();
      }
    } finally {
      replacing.current = false;
    }
  }, [value, lib]);

  useEffect(() => {
    editor.current?.updateOptions({ fontFamily, fontSize, readOnly });
  }, [fontFamily, fontSize, readOnly, ready]);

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
        readOnly={readOnly}
        style={{ fontFamily, fontSize }}
        value={value}
        onChange={(event) => {
          if (!readOnly) onChange(event.target.value);
        }}
      />
    );
  }
  return <div className={`json-editor${dark ? " json-editor--dark" : ""}`} ref={host} data-testid="json-editor" />;
}
