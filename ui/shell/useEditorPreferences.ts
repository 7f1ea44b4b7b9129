import { useEffect, useMemo } from "react";
import { useShallow } from "zustand/react/shallow";

import { useAppStore } from "../state/store";
import { preferenceStorage } from "../state/preferences";
import { MAX_FONT_SIZE, MIN_FONT_SIZE, PREF_KEYS, readFontSize, type EditorPreferences } from "./preferences";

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
  // From the storage, not from a page's copy.
  useAppStore.getState().setFontSize(readFontSize(preferenceStorage.read(PREF_KEYS.fontSize)) + step);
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

const operations = {
  setFontFamily: (value: string) => useAppStore.getState().setFontFamily(value),
  setFontSize: (size: number) => useAppStore.getState().setFontSize(size),
  increaseFontSize: () => useAppStore.getState().setFontSize(useAppStore.getState().preferences.fontSize + 1),
  decreaseFontSize: () => useAppStore.getState().setFontSize(useAppStore.getState().preferences.fontSize - 1),
  setCompactToolbar: (on: boolean) => useAppStore.getState().setCompactToolbar(on),
  toggleCompactToolbar: () => useAppStore.getState().setCompactToolbar(!useAppStore.getState().preferences.compactToolbar),
  setDualMode: (on: boolean) => useAppStore.getState().setDualMode(on),
  toggleDualMode: () => useAppStore.getState().setDualMode(!useAppStore.getState().preferences.dualMode),
};

/** The editor preferences from the interface store, with their operations. */
export function useEditorPreferences(): EditorPreferencesApi {
  const prefs = useAppStore(useShallow((s) => s.preferences));
  useFontSizeKeys();
  return useMemo(
    () => ({
      ...prefs,
      ...operations,
      canIncreaseFontSize: prefs.fontSize < MAX_FONT_SIZE,
      canDecreaseFontSize: prefs.fontSize > MIN_FONT_SIZE,
    }),
    [prefs],
  );
}
