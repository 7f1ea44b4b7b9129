import { useSyncExternalStore } from "react";

import { PREF_KEYS, THEME_CHANGE_EVENT, readTheme, type Theme } from "./preferences";
import { readKey, writeKey } from "./storage";
import { mark, systemPrefersDark } from "./themeMark";

// The theme lives for the whole run in this one store; every applied value marks the
// interface root and is written, so the first run stores the theme taken from the system.

/** The theme a page opens with: the stored one, else the system's preference. */
export function initialTheme(): Theme {
  return readTheme(readKey(PREF_KEYS.theme)) ?? (systemPrefersDark() ? "dark" : "light");
}

let current: Theme = "light";
const listeners = new Set<() => void>();

export function setTheme(theme: Theme): void {
  current = theme;
  mark(theme);
  writeKey(PREF_KEYS.theme, theme);
  for (const listener of listeners) listener();
}

export function toggleTheme(): void {
  setTheme(current === "dark" ? "light" : "dark");
}

/** Starts the run's theme once the interface is ready, and follows the theme signal. */
export function startTheme(): void {
  setTheme(initialTheme());
  window.addEventListener(THEME_CHANGE_EVENT, (event) => {
    const wanted = event instanceof CustomEvent ? readTheme(typeof event.detail === "string" ? event.detail : null) : null;
    if (wanted !== null) setTheme(wanted);
  });
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useTheme(): { theme: Theme; toggleTheme: () => void } {
  const theme = useSyncExternalStore(subscribe, () => current);
  return { theme, toggleTheme };
}
