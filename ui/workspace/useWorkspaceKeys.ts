import { useEffect, useRef } from "react";

export interface WorkspaceKeyActions {
  search: () => void;
  paste: () => void;
  clear: () => void;
  open: () => void;
  save: () => void;
  saveAs: () => void;
  beautify: () => void;
  minify: () => void;
  stringify: () => void;
  parse: () => void;
  fix: () => void;
}

// Where Ctrl+V keeps its normal paste: fields, editable elements and the code editor.
function focusTakesPaste(): boolean {
  const focused = document.activeElement;
  if (!(focused instanceof HTMLElement)) return false;
  if (focused.isContentEditable || focused.matches("input, textarea, select")) return true;
  return focused.closest(".monaco-editor") !== null;
}

// The viewer page's keys, taken before any other handler on the page.
export function useWorkspaceKeys(actions: WorkspaceKeyActions) {
  const latest = useRef(actions);
  latest.current = actions;

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
      const key = event.key.toLowerCase();
      const a = latest.current;
      const plain: Record<string, () => void> = { f: a.search, l: a.clear, o: a.open, s: a.save };
      const shifted: Record<string, () => void> = { b: a.beautify, m: a.minify, y: a.stringify, s: a.saveAs, p: a.parse, x: a.fix };
      let run = event.shiftKey ? shifted[key] : plain[key];
      if (!event.shiftKey && key === "v") {
        if (focusTakesPaste()) return;
        run = a.paste;
      }
      if (run === undefined) return;
      event.preventDefault();
      event.stopPropagation();
      run();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, []);
}
