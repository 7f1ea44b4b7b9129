import { useCallback, useEffect, useRef, useState } from "react";

import { closeTree, openTree, stepMatch, treeAction, treeWindow, updateTree, type MatchStep, type TreeAction, type TreeWindow } from "../../bridge/views";

// Rows kept around the part in sight, so small scrolls need no new window.
const MARGIN = 48;

// One engine-held tree for the view's lifetime: it follows the document, mode and search,
// and answers the rows of the part in sight. Calls run one after another, so a window
// always reflects the actions before it.
export function useEngineTree(handle: number | null, performanceMode: boolean, search: string, selected: string) {
  const queue = useRef<Promise<unknown>>(Promise.resolve());
  const tree = useRef<number | null>(null);
  const [version, setVersion] = useState(0);
  // A window with the selection it was asked for, so a step can tell when the window shows it.
  const [view, setView] = useState<(TreeWindow & { selected: string }) | null>(null);
  const range = useRef({ first: 0, last: 0 });
  // The newest document, mode and search: an update overtaken while it waited is skipped,
  // so a burst of keys costs one search, not one per key.
  const wanted = useRef({ handle, performanceMode, search });
  wanted.current = { handle, performanceMode, search };

  const serial = useCallback(<T,>(step: () => Promise<T>): Promise<T> => {
    const next = queue.current.then(step, step);
    queue.current = next.catch(() => undefined);
    return next;
  }, []);

  useEffect(() => {
    if (handle === null) return;
    void serial(async () => {
      const latest = wanted.current;
      if (latest.handle !== handle || latest.performanceMode !== performanceMode || latest.search !== search) return false;
      if (tree.current === null) tree.current = await openTree(handle, performanceMode);
      await updateTree(tree.current, handle, performanceMode, search);
      return true;
    }).then((updated) => updated && setVersion((v) => v + 1), () => setView(null));
  }, [handle, performanceMode, search, serial]);

  useEffect(
    () => () => {
      const id = tree.current;
      if (id !== null) void serial(() => closeTree(id)).catch(() => undefined);
    },
    [serial],
  );

  const fetchWindow = useCallback(
    (first: number, last: number) => {
      range.current = { first, last };
      const id = tree.current;
      if (id === null) return;
      const start = Math.max(0, first - MARGIN);
      void serial(() => treeWindow(id, start, last - start + 1 + MARGIN, selected)).then((window) => setView({ ...window, selected }), () => undefined);
    },
    [serial, selected],
  );

  // New rows after every change, for the range last asked for.
  useEffect(() => {
    if (version > 0) fetchWindow(range.current.first, range.current.last);
  }, [version, fetchWindow]);

  const act = useCallback(
    (action: TreeAction, location?: string, batch?: number) => {
      const id = tree.current;
      if (id === null) return;
      void serial(() => treeAction(id, action, location, batch)).then(() => setVersion((v) => v + 1), () => undefined);
    },
    [serial],
  );

  // The next (or previous) match after `from`, revealed; null without matches.
  const step = useCallback(
    async (from: string, forward: boolean): Promise<MatchStep | null> => {
      const id = tree.current;
      if (id === null) return null;
      const answer = await serial(() => stepMatch(id, from, forward));
      if (answer) setVersion((v) => v + 1);
      return answer;
    },
    [serial],
  );

  const covers = (first: number, last: number) =>
    view !== null && first >= view.start && Math.min(last, view.rowCount - 1) < view.start + view.rows.length;

  return { view: handle === null ? null : view, fetchWindow, act, step, covers };
}
