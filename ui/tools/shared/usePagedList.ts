import { useCallback, useEffect, useRef, useState } from "react";

import type { PagedList } from "../../bridge/toolTexts";

// Items fetched at a time beyond the ones an answer carries.
const BLOCK = 500;

export type FetchItems = <T>(list: number, from: number, count: number) => Promise<T[] | null>;

// The items of a long list as a virtual list shows them: the answer's first items at once,
// the others fetched by blocks when they come into sight. An item not yet here is undefined.
export function usePagedList<T>(paged: PagedList<T>, fetch: FetchItems) {
  const [blocks, setBlocks] = useState<{ list: number; loaded: ReadonlyMap<number, T[]> }>({ list: paged.list, loaded: new Map() });
  const asked = useRef(new Set<string>());
  const loaded = blocks.list === paged.list ? blocks.loaded : undefined;

  useEffect(() => {
    asked.current.clear();
    setBlocks({ list: paged.list, loaded: new Map() });
  }, [paged.list]);

  const item = (index: number): T | undefined =>
    index < paged.items.length ? paged.items[index] : loaded?.get(Math.floor(index / BLOCK))?.[index % BLOCK];

  // The range in sight: fetches its blocks that are neither here nor asked for.
  const onRange = useCallback(
    (first: number, last: number) => {
      for (let block = Math.floor(first / BLOCK); block <= Math.floor(last / BLOCK); ++block) {
        const key = `${paged.list}:${block}`;
        if (block * BLOCK + BLOCK <= paged.items.length || asked.current.has(key)) continue;
        asked.current.add(key);
        void fetch<T>(paged.list, block * BLOCK, BLOCK).then(
          (items) => {
            if (items === null) return; // a newer answer replaced the list
            setBlocks((old) => (old.list !== paged.list ? old : { list: old.list, loaded: new Map(old.loaded).set(block, items) }));
          },
          () => asked.current.delete(key),
        );
      }
    },
    [paged, fetch],
  );
  return { item, onRange };
}
