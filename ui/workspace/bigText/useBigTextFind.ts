import { useCallback, useEffect, useRef, useState } from "react";

import { callBridge } from "../../bridge/host";
import type { BigTextMatch } from "../../bridge/protocol";

export interface FindState {
  count: number;
  scanned: number;
  total: number;
  done: boolean;
}

const PROGRESS_MS = 150;

// Find in the host's copy of a big text: the count fills in while it runs; next and previous
// go from a place in the text; a new query or Cancel ends the one before.
export function useBigTextFind(text: number) {
  const search = useRef<{ query: string; id: number } | null>(null);
  const [state, setState] = useState<FindState | null>(null);

  const cancel = useCallback(() => {
    const running = search.current;
    search.current = null;
    setState(null);
    if (running !== null) void callBridge("bigtext.find_cancel", { search: running.id });
  }, []);
  useEffect(() => cancel, [cancel, text]);

  const started = useCallback(
    async (query: string) => {
      if (search.current?.query === query) return search.current.id;
      cancel();
      const { search: id } = await callBridge("bigtext.find_start", { text, query, matchCase: false });
      search.current = { query, id };
      setState({ count: 0, scanned: 0, total: 0, done: false });
      const poll = async () => {
        if (search.current?.id !== id) return;
        const progress = await callBridge("bigtext.find_progress", { search: id });
        if (search.current?.id !== id) return;
        setState(progress);
        if (!progress.done) window.setTimeout(() => void poll(), PROGRESS_MS);
      };
      void poll();
      return id;
    },
    [text, cancel],
  );

  const next = useCallback(
    async (query: string, line: number, column: number, backwards: boolean): Promise<BigTextMatch | null> => {
      if (query === "") return null;
      const id = await started(query);
      return (await callBridge("bigtext.find_next", { search: id, line, column, backwards })).match;
    },
    [started],
  );

  return { state, next, cancel };
}
