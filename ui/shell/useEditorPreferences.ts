import { useCallback, useEffect, useMemo, useRef, useState } from "react";

import {
  EDITOR_PREFS_EVENT,
  MAX_FONT_SIZE,
  MIN_FONT_SIZE,
  PREF_KEYS,
  clampFontSize,
  isEditorFont,
  readEditorPreferences,
  readFontSize,
  type EditorPreferences,
} from "./preferences";
import { createPreferenceStore } from "./preferencesStore";
import { onStorageChange, readKey, writeKey } from "./storage";

// One store for the whole interface: every reader of this page sees the same values, also
// those whose write the storage refused.
const store = createPreferenceStore({ read: readKey, write: writeKey });

function announce(): void {
  window.dispatchEvent(new Event(EDITOR_PREFS_EVENT));
}

// Ctrl/Cmd+Shift with plus or minus steps the stored size. One handler serves the whole
// interface while any page uses the preferences; it runs in the capture phase on window so
// it comes before every other handler.
let fontKeyUsers = 0;

function fontSizeStep(event: KeyboardEvent): number {
  if (!(event.ctrlKey || event.metaKey) || !event.shiftKey || event.altKey) return 0;
  if (event.key === "+" || event.key === "=" || event.code === "Equal" || event.code === "NumpadAdd") return 1;
  if (event.key === "-" || event.key === "_" || event.code === "Minus" || event.code === "NumpadSubtract") return -1;
  return 0;
}

function onFontSizeKey(event: KeyboardEvent): void {
  const step = fontSizeStep(event);
  if (step === 0) return;
  event.preventDefault();
  event.stopImmediatePropagation();
  const size = clampFontSize(readFontSize(store.read(PREF_KEYS.fontSize)) + step);
  store.write(PREF_KEYS.fontSize, String(size));
  announce();
}

function useFontSizeKeys(): void {
  useEffect(() => {
    if (fontKeyUsers++ === 0) window.addEventListener("keydown", onFontSizeKey, true);
    return () => {
      if (--fontKeyUsers === 0) window.removeEventListener("keydown", onFontSizeKey, true);
    };
  }, []);
}

export interface EditorPreferencesApi extends EditorPreferences {
  setFontFamily(value: string): void;
  setFontSize(size: number): void;
  increaseFontSize(): void;
  decreaseFontSize(): void;
  setCompactToolbar(on: boolean): void;
  toggleCompactToolbar(): void;
  setDualMode(on: boolean): void;
  toggleDualMode(): void;
  canIncreaseFontSize: boolean;
  canDecreaseFontSize: boolean;
}

/** The editor preferences of a page, following changes made by any other page at once. */
export function useEditorPreferences(): EditorPreferencesApi {
  const [prefs, setPrefs] = useState(() => readEditorPreferences(store.read));
  const current = useRef(prefs);
  current.current = prefs;
  useFontSizeKeys();

  useEffect(() => {
    const reread = () => setPrefs(readEditorPreferences(store.read));
    window.addEventListener(EDITOR_PREFS_EVENT, reread);
    const stop = onStorageChange(reread);
    return () => {
      window.removeEventListener(EDITOR_PREFS_EVENT, reread);
      stop();
    };
  }, []);

  // The reader's own value changes at once; the signal brings every other reader along.
  const change = useCallback((update: Partial<EditorPreferences>, key: string, stored: string) => {
    setPrefs((old) => ({ ...old, ...update }));
    store.write(key, stored);
    announce();
  }, []);

  const setFontFamily = useCallback((value: string) => {
    if (isEditorFont(value)) change({ fontFamily: value }, PREF_KEYS.font, value);
  }, [change]);
  const setFontSize = useCallback((size: number) => {
    const clamped = clampFontSize(size);
    change({ fontSize: clamped }, PREF_KEYS.fontSize, String(clamped));
  }, [change]);
  const setCompactToolbar = useCallback((on: boolean) => change({ compactToolbar: on }, PREF_KEYS.compactToolbar, String(on)), [change]);
  const setDualMode = useCallback((on: boolean) => change({ dualMode: on }, PREF_KEYS.dualMode, String(on)), [change]);

  const operations = useMemo(() => ({
    setFontFamily,
    setFontSize,
    increaseFontSize: () => setFontSize(current.current.fontSize + 1),
    decreaseFontSize: () => setFontSize(current.current.fontSize - 1),
    setCompactToolbar,
    toggleCompactToolbar: () => setCompactToolbar(!current.current.compactToolbar),
    setDualMode,
    toggleDualMode: () => setDualMode(!current.current.dualMode),
  }), [setFontFamily, setFontSize, setCompactToolbar, setDualMode]);

  return {
    ...prefs,
    ...operations,
    canIncreaseFontSize: prefs.fontSize < MAX_FONT_SIZE,
    canDecreaseFontSize: prefs.fontSize > MIN_FONT_SIZE,
  };
}
