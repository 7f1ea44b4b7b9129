import { useCallback, useRef, useState } from "react";

import { readClipboardText, writeClipboardText } from "../bridge/clipboard";
import { runTextAction, type TextAction } from "../bridge/engine";
import { notify } from "../shell/notify";
import { raiseEngineNotice } from "./engineNotice";

export type TransformName = "beautify" | "minify" | "stringify" | "parse";

function describe(failure: unknown): string {
  if (typeof failure === "object" && failure !== null && "error" in failure) return String(failure.error);
  return String(failure);
}

// The toolbar's actions on the document text. The transforms and Fix JSON run in the
// engine; the text they return replaces the document and their notice is raised.
export function useTextActions(text: string, setText: (text: string) => void, onFixed: (text: string) => void) {
  const latest = useRef(text);
  latest.current = text;
  const [fixing, setFixing] = useState(false);

  const runEngine = useCallback(
    async (action: TextAction, fix: () => void) => {
      try {
        const outcome = await runTextAction(action, latest.current);
        if (outcome.text !== null) setText(outcome.text);
        if (outcome.notice !== null) raiseEngineNotice(outcome.notice, fix);
        return outcome;
      } catch (failure) {
        notify("error", describe(failure));
        return null;
      }
    },
    [setText],
  );

  // One fix at a time: the key and the auto-fix link reach it while the button is disabled.
  const fixRunning = useRef(false);
  const fixJson = useCallback(async () => {
    if (fixRunning.current) return;
    fixRunning.current = true;
    setFixing(true);
    try {
      const outcome = await runEngine("fix", () => {});
      if (outcome?.text != null) onFixed(outcome.text);
    } finally {
      fixRunning.current = false;
      setFixing(false);
    }
  }, [runEngine, onFixed]);

  const transform = useCallback((name: TransformName) => void runEngine(name, () => void fixJson()), [runEngine, fixJson]);

  const paste = useCallback(async () => {
    try {
      setText(await readClipboardText());
      notify("success", "Pasted from clipboard!");
    } catch {
      notify("error", "Failed to read clipboard");
    }
  }, [setText]);

  const copy = useCallback(async () => {
    if (latest.current.trim() === "") return notify("information", "Please add JSON first!");
    try {
      await writeClipboardText(latest.current);
      notify("success", "Copied to clipboard!");
    } catch {
      notify("error", "Failed to copy to clipboard");
    }
  }, []);

  const clear = useCallback(() => {
    setText("");
    notify("information", "Editor cleared");
  }, [setText]);

  return { transform, fixJson: () => void fixJson(), fixing, paste: () => void paste(), copy: () => void copy(), clear };
}
