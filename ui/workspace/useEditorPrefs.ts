import { useCallback, useEffect, useState } from "react";

// The editor preferences the workspace reads and changes. The keys and the change event
// are shared with the settings panel, so every open page follows a change at once.
export const PREFS_EVENT = "vellumtide-editor-prefs";
const FONT_SIZE_KEY = "json-viewer-font-size";
const COMPACT_KEY = "json-viewer-compact-toolbar";
const DUAL_KEY = "json-viewer-dual-mode";
export const MIN_FONT_SIZE = 10;
export const MAX_FONT_SIZE = 24;
const DEFAULT_FONT_SIZE = 12;

function read(key: string): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

function write(key: string, value: string): void {
  try {
    localStorage.setItem(key, value);
  } catch {
    // a refused write keeps the value for this page only
  }
  window.dispatchEvent(new Event(PREFS_EVENT));
}

export function clampFontSize(size: number): number {
  return Math.min(MAX_FONT_SIZE, Math.max(MIN_FONT_SIZE, size));
}

function readFontSize(): number {
  const digits = /^\d+/.exec(read(FONT_SIZE_KEY) ?? "");
  return digits === null ? DEFAULT_FONT_SIZE : clampFontSize(Number(digits[0]));
}

interface EditorPrefs {
  fontSize: number;
  compactToolbar: boolean;
  dualMode: boolean;
}

function readPrefs(): EditorPrefs {
  return { fontSize: readFontSize(), compactToolbar: read(COMPACT_KEY) === "true", dualMode: read(DUAL_KEY) === "true" };
}

export function useEditorPrefs() {
  const [prefs, setPrefs] = useState(readPrefs);

  useEffect(() => {
    const reread = () => setPrefs(readPrefs());
    window.addEventListener(PREFS_EVENT, reread);
    window.addEventListener("storage", reread);
    return () => {
      window.removeEventListener(PREFS_EVENT, reread);
      window.removeEventListener("storage", reread);
    };
  }, []);

  const setFontSize = useCallback((size: number) => write(FONT_SIZE_KEY, String(clampFontSize(Math.trunc(size)))), []);
  const setDualMode = useCallback((on: boolean) => write(DUAL_KEY, on ? "true" : "false"), []);
  return { ...prefs, setFontSize, setDualMode };
}
