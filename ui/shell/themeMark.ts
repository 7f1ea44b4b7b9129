// The dark mark on the interface root, kept apart from the theme store so the blocking
// script that runs before the first paint carries nothing else.
import { PREF_KEYS, type Theme } from "./preferences";
import { readKey } from "./storage";

export function systemPrefersDark(): boolean {
  try {
    return window.matchMedia("(prefers-color-scheme: dark)").matches;
  } catch {
    return false;
  }
}

export function mark(theme: Theme): void {
  document.documentElement.classList.toggle("dark", theme === "dark");
  document.documentElement.style.colorScheme = theme;
}

/**
 * Runs before the first paint (a blocking script in the page's head), so a dark system shows
 * no light flash: dark when stored so, or when nothing is stored and the system prefers dark.
 */
export function markThemeBeforePaint(): void {
  const stored = readKey(PREF_KEYS.theme);
  mark(stored === "dark" || (stored === null && systemPrefersDark()) ? "dark" : "light");
}
