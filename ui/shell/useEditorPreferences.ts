import { useCallback, useEffect, useState } from "react";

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
import { onStorageChange, readKey, writeKey } from "./storage";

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
  const size = clampFontSize(readFontSize(readKey(PREF_KEYS.fontSize)) + step);
  writeKey(PREF_KEYS.fontSize, String(size));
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
  const [prefs, setPrefs] = useState(() => readEditorPreferences(readKey));
  useFontSizeKeys();

  useEffect(() => {
    const reread = () => setPrefs(readEditorPreferences(readKey));
    window.addEventListener(EDITOR_PREFS_EVENT, reread);
    const stop = onStorageChange(reread);
    return () => {
      window.removeEventListener(EDITOR_PREFS_EVENT, reread);
      stop();
    };
  }, []);

  // The page's own copy changes at once, so a refused write still shows on this page.
  const change = useCallback((update: Partial<EditorPreferences>, key: string, stored: string) => {
    setPrefs((current) => ({ ...current, ...update }));
    writeKey(key, stored);
    announce();
  }, []);

  const setFontFamily = (value: string) => {
    if (isEditorFont(value)) change({ fontFamily: value }, PREF_KEYS.font, value);
  };
  const setFontSize = (size: number) => {
    const clamped = clampFontSize(size);
    change({ fontSize: clamped }, PREF_KEYS.fontSize, String(clamped));
  };
  const setCompactToolbar = (on: boolean) => change({ compactToolbar: on }, PREF_KEYS.compactToolbar, String(on));
  const setDualMode = (on: boolean) => change({ dualMode: on }, PREF_KEYS.dualMode, String(on));

  return {
    ...prefs,
    setFontFamily,
    setFontSize,
    increaseFontSize: () => setFontSize(prefs.fontSize + 1),
    decreaseFontSize: () => setFontSize(prefs.fontSize - 1),
    setCompactToolbar,
    toggleCompactToolbar: () => setCompactToolbar(!prefs.compactToolbar),
    setDualMode,
    toggleDualMode: () => setDualMode(!prefs.dualMode),
    canIncreaseFontSize: prefs.fontSize < MAX_FONT_SIZE,
    canDecreaseFontSize: prefs.fontSize > MIN_FONT_SIZE,
  };
}
