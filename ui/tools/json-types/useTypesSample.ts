import { useCallback, useEffect, useRef } from "react";

import { releaseDocument, startParseWorker, type ParseWorker } from "../../bridge/engine";

export interface TypesSample {
  // Every edit re-parses the text (blank counts as {}); only the newest text waits its turn.
  edit(text: string): void;
  // The handle of the last text that parsed, once every edit so far has been parsed; null
  // when none has.
  settled(): Promise<number | null>;
}

// The sample of the type generator, parsed and held by the host: a text that does not parse
// leaves the last parsed value in place, as the page reads it.
export function useTypesSample(): TypesSample {
  const worker = useRef<ParseWorker | null>(null);
  const handle = useRef<number | null>(null);
  const waiting = useRef<string | null>(null); // the newest text not yet sent
  const running = useRef<Promise<void> | null>(null);

  useEffect(() => {
    worker.current = startParseWorker();
    return () => {
      worker.current?.close();
      worker.current = null;
      waiting.current = null;
      if (handle.current !== null) releaseDocument(handle.current);
      handle.current = null;
    };
  }, []);

  const drain = useCallback(async () => {
    while (waiting.current !== null && worker.current !== null) {
      const text = waiting.current;
      waiting.current = null;
      const outcome = await worker.current.parse(text.trim() === "" ? "{}" : text);
      if (outcome.data === null) continue;
      if (worker.current === null) {
        releaseDocument(outcome.data); // the page has gone meanwhile
        return;
      }
      if (handle.current !== null) releaseDocument(handle.current);
      handle.current = outcome.data;
    }
  }, []);

  const edit = useCallback((text: string) => {
    waiting.current = text;
    running.current ??= drain().finally(() => {
      running.current = null;
    });
  }, [drain]);

  const settled = useCallback(async () => {
    while (running.current !== null) await running.current;
    return handle.current;
  }, []);

  return { edit, settled };
}
