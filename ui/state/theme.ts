// The theme of the whole run: every applied value marks the interface root and is written,
// so the first run stores the theme taken from the system.

import { PREF_KEYS, readTheme, type Theme } from "../shell/preferences";
import { readKey, writeKey } from "../shell/storage";
import { mark, systemPrefersDark } from "../shell/themeMark";
import type { Slice } from "./slice";

/** The theme a page opens with: the stored one, else the system's preference. */
export function initialTheme(): Theme {
  return readTheme(readKey(PREF_KEYS.theme)) ?? (systemPrefersDark() ? "dark" : "light");
}

export interface ThemeSlice {
  theme: Theme;
  setTheme(theme: Theme): void;
  toggleTheme(): void;
}

export const createThemeSlice: Slice<ThemeSlice> = (set, get) => ({
  theme: "light",
  setTheme(theme) {
    mark(theme);
    writeKey(PREF_KEYS.theme, theme);
    set({ theme });
  },
  toggleTheme() {
    get().setTheme(get().theme === "dark" ? "light" : "dark");
  },
});
