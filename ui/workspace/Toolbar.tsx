import { useEffect, useRef, useState } from "react";

import { MAX_FONT_SIZE, MIN_FONT_SIZE } from "./useEditorPrefs";
import type { TransformName } from "./useTextActions";

export const EXPORT_FORMATS = ["JSON", "XML", "CSV", "YAML", "SQL", "TOML", "TOON"] as const;
export type ExportFormat = (typeof EXPORT_FORMATS)[number];

export interface ToolbarProps {
  compact: boolean;
  performanceMode: boolean;
  fixing: boolean;
  fontSize: number;
  onPaste: () => void;
  onCopy: () => void;
  onTransform: (name: TransformName) => void;
  onTogglePerformance: () => void;
  onFix: () => void;
  onClear: () => void;
  onImport: () => void;
  onExport: (format: ExportFormat) => Promise<boolean>; // true when the file was written
  onFontSize: (size: number) => void;
  onShowShortcuts: () => void;
}

interface ButtonSpec {
  id?: string;
  tint: string;
  icon: string;
  label: string;
  title: string;
  run: () => void;
}

// The workspace's action row: document actions on the left, font size and the shortcut
// dialog on the right.
export function Toolbar(props: ToolbarProps) {
  const [exportOpen, setExportOpen] = useState(false);
  const exportArea = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!exportOpen) return undefined;
    const closeOutside = (event: PointerEvent) => {
      if (!exportArea.current?.contains(event.target as Node)) setExportOpen(false);
    };
    document.addEventListener("pointerdown", closeOutside);
    return () => document.removeEventListener("pointerdown", closeOutside);
  }, [exportOpen]);

  const buttons: ButtonSpec[] = [
    { id: "tour-btn-paste", tint: "blue", icon: "\u21A7", label: "Paste", title: "Paste from clipboard (Ctrl+V)", run: props.onPaste },
    { tint: "green", icon: "\u2750", label: "Copy", title: "Copy", run: props.onCopy },
    { id: "tour-btn-beautify", tint: "purple", icon: "{ }", label: "Beautify", title: "Format JSON (Ctrl+Shift+B)", run: () => props.onTransform("beautify") },
    { id: "tour-btn-minify", tint: "orange", icon: "\u2212", label: "Minify", title: "Minify JSON (Ctrl+Shift+M)", run: () => props.onTransform("minify") },
    { id: "tour-btn-stringify", tint: "indigo", icon: "\u201C\u201D", label: "Stringify", title: "Convert JSON to an escaped JSON string (Ctrl+Shift+Y)", run: () => props.onTransform("stringify") },
    { id: "tour-btn-parse", tint: "violet", icon: "\u21B3", label: "Parse", title: "Unwrap a JSON string (Ctrl+Shift+P)", run: () => props.onTransform("parse") },
  ];
  const labelled = !props.compact;

  return (
    <div className="toolbar" id="tour-action-bar" role="toolbar" aria-label="Document actions">
      <div className="toolbar__left">
        {buttons.map((b) => (
          <button key={b.label} id={b.id} type="button" className={`toolbar__button tint-${b.tint}`} title={b.title} aria-label={b.label} onClick={b.run}>
            <span aria-hidden="true">{b.icon}</span>
            {labelled && <span className="toolbar__label">{b.label}</span>}
          </button>
        ))}
        <button
          id="tour-btn-performance"
          type="button"
          className={`toolbar__button tint-grey${props.performanceMode ? " is-on" : ""}`}
          title="Optimizes rendering for large payloads"
          aria-pressed={props.performanceMode}
          onClick={props.onTogglePerformance}
        >
          <span aria-hidden="true">{"\u26A1"}</span>
          {labelled && <span className="toolbar__label">{props.performanceMode ? "Perf On" : "Perf Off"}</span>}
        </button>
        <button id="tour-btn-fix" type="button" className="toolbar__button tint-amber" title="Fix invalid JSON automatically (Ctrl+Shift+X)" aria-label="Fix JSON" disabled={props.fixing} onClick={props.onFix}>
          <span aria-hidden="true" className={props.fixing ? "toolbar__spinner" : undefined}>
            {props.fixing ? "" : "\u270E"}
          </span>
          {labelled && <span className="toolbar__label">{props.fixing ? "Fixing..." : "Fix JSON"}</span>}
        </button>
        <button id="tour-btn-clear" type="button" className="toolbar__button tint-red" title="Clear editor (Ctrl+L)" aria-label="Clear" onClick={props.onClear}>
          <span aria-hidden="true">{"\u2715"}</span>
          {labelled && <span className="toolbar__label">Clear</span>}
        </button>
        <button id="tour-btn-import" type="button" className="toolbar__button tint-teal" title="Import" aria-label="Import" onClick={props.onImport}>
          <span aria-hidden="true">{"\u2913"}</span>
          {labelled && <span className="toolbar__label">Import</span>}
        </button>
        <div className="toolbar__export" ref={exportArea}>
          <button
            id="tour-btn-export"
            type="button"
            className="toolbar__button tint-indigo toolbar__export-button"
            title="Export"
            aria-label="Export"
            aria-haspopup="menu"
            aria-expanded={exportOpen}
            onClick={() => setExportOpen((open) => !open)}
          >
            <span aria-hidden="true">{"\u2912"}</span>
            {!props.compact && <span className="toolbar__label">Export</span>}
          </button>
          {exportOpen && (
            <div className="toolbar__menu" role="menu">
              {EXPORT_FORMATS.map((format) => (
                <button key={format} type="button" role="menuitem" onClick={() => void props.onExport(format).then((written) => written && setExportOpen(false))}>
                  {format}
                </button>
              ))}
            </div>
          )}
        </div>
      </div>
      <div className="toolbar__right">
        <div className="toolbar__font" id="tour-font-size">
          <button
            type="button"
            aria-label="Decrease editor font size"
            title="Decrease font size (Ctrl+Shift+-)"
            disabled={props.fontSize <= MIN_FONT_SIZE}
            onClick={() => props.onFontSize(props.fontSize - 1)}
          >
            A{"\u2212"}
          </button>
          <span title="Editor font size">{props.fontSize}pt</span>
          <button
            type="button"
            aria-label="Increase editor font size"
            title="Increase font size (Ctrl+Shift++)"
            disabled={props.fontSize >= MAX_FONT_SIZE}
            onClick={() => props.onFontSize(props.fontSize + 1)}
          >
            A+
          </button>
        </div>
        <button id="tour-btn-shortcuts" type="button" className="toolbar__button" aria-label="Keyboard shortcuts" title="Keyboard shortcuts" onClick={props.onShowShortcuts}>
          <span aria-hidden="true">{"\u2328"}</span>
        </button>
      </div>
    </div>
  );
}
