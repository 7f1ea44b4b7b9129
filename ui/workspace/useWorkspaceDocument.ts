import { useCallback, useEffect, useMemo, useRef, useState } from "react";

import { releaseDocument, type EngineNotice, type ParseOutcome } from "../bridge/engine";
import { failureText } from "../bridge/bridgeError";
import { isOutOfStep, WorkspaceCalls } from "../bridge/workspace";
import { useAppStore } from "../state/store";
import { DocumentSync } from "./documentSync";
import { warnNotKept } from "./keptTexts";
import { SharedParse, staleOutcome } from "./sharedParse";

// The workspace a viewer page left: its host worker, with the text's mirror and journal,
// lives on for the next viewer page, with the file that page had.
export interface LeftWorkspace {
  calls: WorkspaceCalls;
  filePath: string | null;
}
let left: LeftWorkspace | null = null;


// The workspace's document: its text (in the editor, mirrored in the host, kept in step by
// the sync), the host's worker that parses and checks that mirror, and the one document
// handle the page keeps. The handle and the parse go with the page; the host's workspace
// (the text) is left for the next viewer page. The text's version, the handle and the parse
// status line's state are the document's, in the interface store.
export function useWorkspaceDocument() {
  const [reopened] = useState(() => {
    const taken = left;
    left = null;
    return taken;
  });
  const [calls] = useState(() => reopened?.calls ?? new WorkspaceCalls({ problem: warnNotKept }));
  const [sync] = useState(
    () =>
      new DocumentSync(
        calls,
        (version) => useAppStore.getState().setTextVersion(version),
        (loading) => useAppStore.getState().setTextLoading(loading),
      ),
  );
  const handle = useRef<number | null>(null);
  const nextParse = useRef(1);
  const { setParsed, setParseStatus: setStatus } = useAppStore.getState();

  useEffect(
    () => () => {
      left = { calls, filePath: useAppStore.getState().document.filePath };
      if (handle.current !== null) releaseDocument(handle.current);
      handle.current = null;
      useAppStore.getState().resetDocument();
    },
    [calls],
  );

  // The document's handle becomes `next`, the value of the text at `version`; the one before
  // is released.
  const takeHandle = useCallback(
    (next: number, version: number) => {
      if (handle.current !== null) releaseDocument(handle.current);
      handle.current = next;
      setParsed(version, { handle: next });
    },
    [setParsed],
  );

  // One parse of the text as it is now (trimmed; `{}` when blank). `current` tells whether
  // the answer still matters when it arrives; a stale answer is dropped unread and its document
  // released.
  const runParse = useCallback(
    async (current: () => boolean): Promise<ParseOutcome> => {
      setStatus({ state: "parsing" });
      let outcome: ParseOutcome;
      let parsed = sync.version;
      try {
        const answer = await sync.onMirror((version) => {
          parsed = version;
          return calls.parse(nextParse.current++, version);
        }, isOutOfStep);
        outcome = { data: answer.data, error: answer.error, cancelled: answer.cancelled, durationMs: answer.durationMs ?? 0 };
      } catch (failure) {
        outcome = { data: null, error: failureText(failure) || String(failure), durationMs: 0 };
      }
      if (!current()) {
        if (outcome.data !== null) releaseDocument(outcome.data);
        return staleOutcome(outcome);
      }
      setStatus({ state: "done", durationMs: outcome.durationMs });
      if (outcome.data !== null) takeHandle(outcome.data, parsed);
      else setParsed(parsed, { error: outcome.error ?? "Invalid JSON" });
      return outcome;
    },
    [calls, sync, setStatus, setParsed, takeHandle],
  );

  // The document of the text as it is now. A text parsed already is not parsed again, and
  // callers asking while its parse runs share it.
  const shared = useMemo(() => new SharedParse(runParse), [runParse]);
  const parse = useCallback(
    async (current: () => boolean = () => true): Promise<ParseOutcome> => {
      const version = sync.version;
      const { parsed, parse: status } = useAppStore.getState().document;
      if (parsed?.version === version && parsed.error === null && handle.current !== null && status.state === "done") {
        return { data: handle.current, durationMs: status.durationMs };
      }
      return shared.parse(version, current);
    },
    [sync, shared],
  );

  // The background structural check, on the same worker after any queued parse.
  const check = useCallback(
    (): Promise<EngineNotice | null> => sync.onMirror((version) => calls.check(version), isOutOfStep).catch(() => null),
    [calls, sync],
  );

  return { calls, sync, parse, check, takeHandle, reopened };
}
