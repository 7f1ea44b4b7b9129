import { useEffect, useRef, useState } from "react";

import { isDark, useDarkTheme } from "./theme";
import { monaco } from "./monaco";
import { attachOverviewStrip } from "./overviewStrip";

export const DEFAULT_EDITOR_FONT = "'JetBrains Mono', 'Fira Code', 'DejaVu Sans Mono', monospace";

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
// after mounting; the code editor then takes over with the same value.
export function JsonEditor({
  value,
  onChange,
  fontFamily = DEFAULT_EDITOR_FONT,
  fontSize = 12,
  placeholder = "",
  language = "json",
  readOnly = false,
}: JsonEditorProps) {
  const host = useRef<HTMLDivElement>(null);
  const editor = useRef<monaco.editor.IStandaloneCodeEditor | null>(null);
  const change = useRef(onChange);
  change.current = onChange;
  const [ready, setReady] = useState(false);
  const dark = useDarkTheme();

  useEffect(() => {
    const frame = requestAnimationFrame(() => setReady(true));
    return () => cancelAnimationFrame(frame);
  }, []);

  useEffect(() => {
    if (!ready || host.current === null) return undefined;
    const created = monaco.editor.create(host.current, {
      value,
      language,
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
    const subscription = created.onDidChangeModelContent(() => {
      if (!created.getOption(monaco.editor.EditorOption.readOnly)) change.current(created.getValue() ?? "");
    });
    const strip = attachOverviewStrip(created, isDark);
    return () => {
      strip.dispose();
      subscription.dispose();
      created.dispose();
      editor.current = null;
    };
    // Created once; later input changes are applied below.
  }, [ready]);

  useEffect(() => {
    const current = editor.current;
    if (current !== null && current.getValue() !== value) {
      // One undoable edit, so Ctrl+Z brings back what an action replaced.
      const model = current.getModel();
      if (model !== null) current.executeEdits("workspace", [{ range: model.getFullModelRange(), text: value }]);
    }
  }, [value, ready]);

  useEffect(() => {
    editor.current?.updateOptions({ fontFamily, fontSize, readOnly });
  }, [fontFamily, fontSize, readOnly, ready]);

  useEffect(() => {
    monaco.editor.setTheme(dark ? "vellumtide-dark" : "vellumtide-light");
  }, [dark]);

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
