import { useEffect } from "react";

import { callBridge } from "../../bridge/host";
import type { BigTextFacts } from "../../bridge/protocol";
import type { HostText, WorkspaceCalls } from "../../bridge/workspace";
import { notifyFailure } from "../../shell/notify";
import { useAppStore } from "../../state/store";
import type { DocumentSync } from "../documentSync";

// The big text shown at the document's version, or null. Once the document moves on (another
// file, a paste, the text loaded into the editor) the host's copy for the view is let go.
export function useBigTextShown(version: number): BigTextFacts | null {
  const bigText = useAppStore((s) => s.document.bigText);
  const setBigText = useAppStore((s) => s.setBigText);
  const stale = bigText !== null && bigText.version !== version;
  useEffect(() => {
    if (!stale || bigText === null) return;
    setBigText(null);
    void callBridge("bigtext.release", { text: bigText.facts.id });
  }, [stale, bigText, setBigText]);
  return bigText !== null && !stale ? bigText.facts : null;
}

// A text the host made at `version`: shown in the big-text view when the host kept it there
// (the editor then holds nothing at that version), else in the editor.
export function showMadeText(made: HostText, version: number): void {
  useAppStore.getState().setBigText(made.big === null ? null : { facts: made.big, version });
}

// The big text handed to the code editor after all, at a new version.
export async function loadIntoEditor(calls: WorkspaceCalls, sync: DocumentSync): Promise<void> {
  const reserved = sync.reserve("replace");
  try {
    const made = await calls.toEditor(reserved.base, reserved.version);
    sync.adopt(reserved, made.text ?? "", made.lines);
  } catch (failure) {
    notifyFailure(failure, "Unable to load the text into the editor");
  } finally {
    sync.release(reserved);
  }
}
