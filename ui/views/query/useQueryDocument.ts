import { useCallback, useEffect, useRef, useState } from "react";

import { releaseDocument, startParseWorker, type ParseWorker } from "../../bridge/engine";

// The document as the panel queries it: blank, parsed (a handle the panel owns), or a text
// that does not parse with the parser's message.
export type QueryDocument = { state: "blank" } | { state: "parsed"; handle: number } | { state: "invalid"; error: string };

// The panel parses the editor text on its own worker, so JSONPath runs and the aids work on
// an engine handle and never send the text again. Until the workspace's store holds the
// parse outcome, this is the one place that turns text into the panel's document.
export function useQueryDocument(text: string) {
  const worker = useRef<ParseWorker | null>(null);
  const pending = useRef<Promise<QueryDocument>>(Promise.resolve({ state: "blank" }));
  const owned = useRef<number | null>(null);
  const [document, setDocument] = useState<QueryDocument | null>(null);

  useEffect(() => {
    worker.current = startParseWorker();
    return () => {
      worker.current?.close();
      worker.current = null;
      if (owned.current !== null) releaseDocument(owned.current);
      owned.current = null;
    };
  }, []);

  useEffect(() => {
    let current = true;
    const trimmed = text.trim();
    const parsed: Promise<QueryDocument> =
      trimmed === "" || worker.current === null
        ? Promise.resolve({ state: "blank" })
        : worker.current.parse(trimmed).then((outcome) => {
            if (outcome.data === null) return { state: "invalid", error: outcome.error ?? "Invalid JSON" };
            if (!current) {
              releaseDocument(outcome.data);
              return { state: "blank" };
            }
            if (owned.current !== null) releaseDocument(owned.current);
            owned.current = outcome.data;
            return { state: "parsed", handle: outcome.data };
          });
    pending.current = parsed;
    setDocument(null);
    void parsed.then((doc) => {
      if (current) setDocument(doc);
    });
    return () => {
      current = false;
    };
  }, [text]);

  // The document of the text current now, once its parse has answered.
  const latest = useCallback(() => pending.current, []);
  return { document, latest };
}
