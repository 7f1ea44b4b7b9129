import { useEffect } from "react";

import { chordMatches } from "./chords";
import { COMMANDS } from "./commandTable";
import { isAvailable, run } from "./runCommand";

// Where Ctrl+V keeps its normal paste: fields, editable elements and the code editor.
function focusTakesText(): boolean {
  const focused = document.activeElement;
  if (!(focused instanceof HTMLElement)) return false;
  if (focused.isContentEditable || focused.matches("input, textarea, select")) return true;
  return focused.closest(".monaco-editor") !== null;
}

function onKey(event: KeyboardEvent): void {
  const command = COMMANDS.find((row) => row.keys !== undefined && chordMatches(row.keys, event) && isAvailable(row));
  if (command === undefined || (command.yieldsToTextFields === true && focusTakesText())) return;
  event.preventDefault();
  event.stopImmediatePropagation();
  run(command);
}

/** The one key handler of the interface, taken before any other handler in the window. */
export function useCommandKeys(): void {
  useEffect(() => {
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, []);
}
