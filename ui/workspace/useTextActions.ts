import { useCallback, useRef, useState } from "react";

import { releaseDocument } from "../bridge/engine";
import { callBridge } from "../bridge/host";
import { isOutOfStep, type TextAction, type WorkspaceCalls } from "../bridge/workspace";
import { notify, notifyFailure } from "../shell/notify";
import type { TransformName } from "../state/workspace";
import type { DocumentSync } from "./documentSync";
import { showMadeText } from "./bigText/useBigText";
import { raiseEngineNotice } from "./engineNotice";

// The toolbar's actions on the document. The transforms and Fix JSON run in the host on its
// copy of the text; a new text they make is already the host's and comes to the editor once.
// Paste reads the clipboard in the host the same way; Copy puts the host's copy on it.
export function useTextActions(calls: WorkspaceCalls, sync: DocumentSync, takeHandle: (handle: number, version: number) => void) {
  const [fixing, setFixing] = useState(false);

  const runEngine = useCallback(
    async (action: TextAction, fix: () => void) => {
      try {
        const { reserved, answer } = await sync.makeText((r) => calls.transform(action, r.base, r.version), isOutOfStep);
        // A text made from one the user has changed since is dropped.
        let adopted = false;
        if (answer.text === null && answer.big === null) sync.release(reserved);
        else adopted = sync.adopt(reserved, answer.text ?? "", answer.lines);
        if (adopted) showMadeText(answer, reserved.version);
        else if (answer.big !== null) void callBridge("bigtext.release", { text: answer.big.id });
        if (answer.notice !== null) raiseEngineNotice(answer.notice, fix);
        // Fix JSON's text comes parsed: its value becomes the document's, unless the text
        // was dropped.
        if (answer.handle !== null && adopted) takeHandle(answer.handle, reserved.version);
        else if (answer.handle !== null) releaseDocument(answer.handle);
        return adopted;
      } catch (failure) {
        notifyFailure(failure, "Unable to run the action");
        return false;
      }
    },
    [calls, sync, takeHandle],
  );

  // One fix at a time: the key and the auto-fix link reach it while the button is disabled.
  const fixRunning = useRef(false);
  const fixJson = useCallback(async () => {
    if (fixRunning.current) return;
    fixRunning.current = true;
    setFixing(true);
    try {
      await runEngine("fix", () => {});
    } finally {
      fixRunning.current = false;
      setFixing(false);
    }
  }, [runEngine]);

  const transform = useCallback((name: TransformName) => void runEngine(name, () => void fixJson()), [runEngine, fixJson]);

  const paste = useCallback(async () => {
    const reserved = sync.reserve("replace");
    try {
      const pasted = await calls.paste(reserved.version);
      sync.adopt(reserved, pasted.text ?? "", pasted.lines);
      showMadeText(pasted, reserved.version);
      notify("success", "Pasted from clipboard!");
    } catch {
      sync.release(reserved);
      notify("error", "Failed to read clipboard");
    }
  }, [calls, sync]);

  const copy = useCallback(async () => {
    try {
      if (!(await sync.onMirror((version) => calls.copy(version), isOutOfStep))) return notify("information", "Please add JSON first!");
      notify("success", "Copied to clipboard!");
    } catch {
      notify("error", "Failed to copy to clipboard");
    }
  }, [calls, sync]);

  const clear = useCallback(() => {
    sync.replaceAsEdit("");
    notify("information", "Editor cleared");
  }, [sync]);

  return { transform, fixJson: () => void fixJson(), fixing, paste: () => void paste(), copy: () => void copy(), clear };
}
