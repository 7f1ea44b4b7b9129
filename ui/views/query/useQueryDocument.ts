import { useCallback, useEffect, useMemo, useRef } from "react";

import { useAppStore } from "../../state/store";
import { parsedDocument, whenParsed, type QueryDocument } from "./queryDocument";

const BLANK: QueryDocument = { state: "blank" };

// The panel's document: blank with a blank text, else the workspace's parse of the text
// (null until it answers). `latest` waits for the parse of the text current when it is called.
export function useQueryDocument(text: string) {
  const blank = text.trim() === "";
  const version = useAppStore((s) => s.document.version);
  const parsed = useAppStore((s) => s.document.parsed);
  const handle = useAppStore((s) => s.document.handle);
  const document = useMemo(() => (blank ? BLANK : parsedDocument({ parsed, handle }, version)), [blank, parsed, handle, version]);

  const waits = useRef(new Set<() => void>());
  useEffect(() => {
    const pending = waits.current;
    return () => {
      for (const stop of pending) stop();
      pending.clear();
    };
  }, []);

  const latest = useCallback(() => whenParsed(useAppStore, waits.current), []);
  return { document, latest };
}
