import { useCallback, useEffect, useRef } from "react";

import { releaseDocument, startParseWorker, type EngineNotice, type ParseOutcome, type ParseWorker } from "../bridge/engine";
import { useAppStore } from "../state/store";

// The workspace's parse worker and the one document handle it keeps; both go with the page.
// The handle and the parse status line's state are the document's, in the interface store.
export function useParsedDocument() {
  const worker = useRef<ParseWorker | null>(null);
  const handle = useRef<number | null>(null);
  const { setHandle, setParseStatus: setStatus } = useAppStore.getState();

  useEffect(() => {
    worker.current = startParseWorker();
    return () => {
      worker.current?.close();
      worker.current = null;
      if (handle.current !== null) releaseDocument(handle.current);
      handle.current = null;
      useAppStore.getState().resetDocument();
    };
  }, []);

  // `current` tells whether the answer still matters when it arrives; a stale answer is
  // dropped unread and its document released. `showStatus` drives the parse status line.
  const request = useCallback(async (text: string, current: () => boolean, showStatus: boolean): Promise<ParseOutcome> => {
    const trimmed = text.trim();
    if (showStatus) setStatus({ state: "parsing" });
    const outcome = await (worker.current?.parse(trimmed === "" ? "{}" : trimmed) ??
      Promise.resolve<ParseOutcome>({ data: null, error: "The parse worker is not running.", durationMs: 0 }));
    if (!current()) {
      if (outcome.data !== null) releaseDocument(outcome.data);
      return { data: null, error: "stale", durationMs: outcome.durationMs };
    }
    if (showStatus) setStatus({ state: "done", durationMs: outcome.durationMs });
    if (outcome.data !== null) {
      if (handle.current !== null) releaseDocument(handle.current);
      handle.current = outcome.data;
      setHandle(outcome.data);
    }
    return outcome;
  }, [setHandle, setStatus]);

  const parse = useCallback(
    (text: string, current: () => boolean = () => true) => request(text, current, true),
    [request],
  );

  // Fix JSON's result becomes the document when it parses; that parse is not one the views
  // asked for, so it leaves the status line alone and a failure says nothing.
  const adopt = useCallback((text: string) => void request(text, () => true, false), [request]);

  // The background structural check runs on the same worker, after any queued parse.
  const check = useCallback(
    (text: string): Promise<EngineNotice | null> => worker.current?.check(text) ?? Promise.resolve(null),
    [],
  );

  return { parse, adopt, check };
}
