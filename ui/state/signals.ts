// The signals from outside the interface feed the store and the command table once for the
// whole run: the host's menu messages, the storage's own change notice, the page history and
// the named signals others may send into the window. Nothing else listens for them; inside
// the interface every part reads and asks the store, so nothing sends them.

import { fetchProgramRules } from "../bridge/rules";
import { onHostMessage } from "../bridge/messages";
import { commandOfHostMessage, COMMANDS } from "../shell/commands/commandTable";
import { run, runCommand } from "../shell/commands/runCommand";
import { readTheme } from "../shell/preferences";
import type { TourOpens } from "./introductions";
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

const TOUR_SIGNALS: Record<string, TourOpens> = {
  "vellumtide-tour-open-tree": "tree",
  "vellumtide-tour-open-settings": "settings",
  "vellumtide-tour-open-more": "more",
};

function listenForNamedSignals(): void {
  const store = () => useAppStore.getState();
  window.addEventListener("vellumtide-theme-change", (event) => {
    const wanted = event instanceof CustomEvent ? readTheme(typeof event.detail === "string" ? event.detail : null) : null;
    if (wanted !== null) store().setTheme(wanted);
  });
  window.addEventListener("vellumtide-editor-prefs", () => store().rereadPreferences());
  window.addEventListener("vellumtide-locale-change", () => store().rereadLocale());
  window.addEventListener("vellumtide-check-updates", () => runCommand("help_check_updates"));
  window.addEventListener("vellumtide-tour-completed", () => store().endedTour());
  for (const [signal, opens] of Object.entries(TOUR_SIGNALS)) window.addEventListener(signal, () => store().askForTour(opens));
}

export function startStore(): void {
  const store = useAppStore.getState();
  store.setTheme(initialTheme());
  store.rereadLocale();
  window.addEventListener("storage", () => {
    useAppStore.getState().rereadPreferences();
    useAppStore.getState().rereadLocale();
  });
  window.addEventListener("popstate", () => useAppStore.getState().followHistory());
  listenForMenuMessages();
  listenForNamedSignals();
}

// The program's rules, once for the run: the page is drawn after they are in the store.
export async function loadRules(): Promise<void> {
  useAppStore.getState().setRules(await fetchProgramRules());
}
