import { useMemo } from "react";
import { useShallow } from "zustand/react/shallow";

import { useAppStore } from "../state/store";
import { MAX_FONT_SIZE, MIN_FONT_SIZE, type EditorPreferences } from "./preferences";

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
