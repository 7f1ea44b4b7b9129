// The signals from outside the interface feed the store and the command table once for the
// whole run: the host's menu messages, the storage's own change notice, the named signals to
// read the preferences again, and the page history. Nothing else listens for them; the store's
// own changes need no signal, since every reader reads the store.

import { onHostMessage } from "../bridge/messages";
import { commandOfHostMessage, COMMANDS } from "../shell/commands/commandTable";
import { run } from "../shell/commands/runCommand";
import { EDITOR_PREFS_EVENT, LOCALE_CHANGE_EVENT, THEME_CHANGE_EVENT, readTheme } from "../shell/preferences";
import { initialTheme } from "./theme";
import { useAppStore } from "./store";

function listenForMenuMessages(): void {
  const names = new Set(COMMANDS.flatMap((command) => (command.hostMessage === undefined ? [] : [command.hostMessage.name])));
  for (const name of names) {
    onHostMessage(name, (payload) => {
      const command = commandOfHostMessage(name, payload);
      if (command !== undefined) run(command);
    });
  }
}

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
  listenForMenuMessages();
}
