// The signals other parts of the program send, and the storage's own change notice, feed the
// store once for the whole run; nothing else listens for them.

import { fetchProgramRules } from "../bridge/rules";
import { EDITOR_PREFS_EVENT, LOCALE_CHANGE_EVENT, THEME_CHANGE_EVENT, readTheme } from "../shell/preferences";
import { initialTheme } from "./theme";
import { useAppStore } from "./store";

export function startStore(): void {
  const store = useAppStore.getState();
  store.setTheme(initialTheme());
  store.rereadLocale();
  window.addEventListener(THEME_CHANGE_EVENT, (event) => {
    const wanted = event instanceof CustomEvent ? readTheme(typeof event.detail === "string" ? event.detail : null) : null;
    if (wanted !== null) useAppStore.getState().setTheme(wanted);
  });
  window.addEventListener(EDITOR_PREFS_EVENT, () => useAppStore.getState().rereadPreferences());
  window.addEventListener(LOCALE_CHANGE_EVENT, () => useAppStore.getState().rereadLocale());
  window.addEventListener("storage", () => {
    useAppStore.getState().rereadPreferences();
    useAppStore.getState().rereadLocale();
  });
  window.addEventListener("popstate", () => useAppStore.getState().followHistory());
}

// The program's rules, once for the run: the page is drawn after they are in the store.
export async function loadRules(): Promise<void> {
  useAppStore.getState().setRules(await fetchProgramRules());
}
