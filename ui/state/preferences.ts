// The editor preferences. The storage is the source across pages and runs; the store holds
// what this run shows, also a value whose write the storage refused.

import {
  PREF_KEYS,
  clampFontSize,
  isEditorFont,
  readEditorPreferences,
  type EditorPreferences,
} from "../shell/preferences";
import { createPreferenceStore } from "../shell/preferencesStore";
import { readKey, writeKey } from "../shell/storage";
import type { Slice } from "./slice";

export const preferenceStorage = createPreferenceStore({ read: readKey, write: writeKey });

export interface PreferencesSlice {
  preferences: EditorPreferences;
  setFontFamily(value: string): void;
  setFontSize(size: number): void;
  setCompactToolbar(on: boolean): void;
  setDualMode(on: boolean): void;
  /** Takes the stored values again, after a change made elsewhere. */
  rereadPreferences(): void;
}

function samePreferences(a: EditorPreferences, b: EditorPreferences): boolean {
  return a.fontFamily === b.fontFamily && a.fontSize === b.fontSize && a.compactToolbar === b.compactToolbar && a.dualMode === b.dualMode;
}

export const createPreferencesSlice: Slice<PreferencesSlice> = (set, get) => {
  // The reader's value changes at once and the key is written; every reader reads the store.
  const change = (update: Partial<EditorPreferences>, key: string, stored: string) => {
    set({ preferences: { ...get().preferences, ...update } });
    preferenceStorage.write(key, stored);
  };
  return {
    preferences: readEditorPreferences(preferenceStorage.read),
    setFontFamily(value) {
      if (isEditorFont(value)) change({ fontFamily: value }, PREF_KEYS.font, value);
    },
    setFontSize(size) {
      const clamped = clampFontSize(size);
      change({ fontSize: clamped }, PREF_KEYS.fontSize, String(clamped));
    },
    setCompactToolbar: (on) => change({ compactToolbar: on }, PREF_KEYS.compactToolbar, String(on)),
    setDualMode: (on) => change({ dualMode: on }, PREF_KEYS.dualMode, String(on)),
    rereadPreferences() {
      const stored = readEditorPreferences(preferenceStorage.read);
      if (!samePreferences(stored, get().preferences)) set({ preferences: stored });
    },
  };
};
