import { useEffect, useState } from "react";

import { closeTextSession, listItems, locateValue, openTextSession, type LocatedSide, type StepAnswer, type TextRange, type TextStep } from "../../bridge/toolTexts";
import { DocumentSync } from "../../workspace/documentSync";
import { createEditSender } from "../editSender";
import type { FetchItems } from "./usePagedList";

export type SideSyncs<S extends string> = Record<S, DocumentSync>;

// Where a list's path points in a side's text, or null.
export type LocateValue<S extends string> = (side: S & LocatedSide, path: string) => Promise<TextRange | null>;

// A tool page's texts: each editor's text is mirrored in the host under the page's session
// and kept in step as the workspace's is (edits travel as changes, a drift resends the whole
// text once); the engine's latest answer about them is kept, the parts of its long list the
// page shows are fetched from the session, and the session ends with the page.
export function useToolTexts<S extends string, A>(
  sides: readonly S[],
  send: (session: number, side: S, step: TextStep, answer: boolean) => Promise<StepAnswer<A>>,
  initial: A,
): { answer: A; syncs: SideSyncs<S>; empty: Record<S, boolean>; fetchItems: FetchItems; locate: LocateValue<S> } {
  const [answer, setAnswer] = useState(initial);
  const [empty, setEmpty] = useState(() => Object.fromEntries(sides.map((side) => [side, true])) as Record<S, boolean>);
  const [page] = useState(() => {
    const session = openTextSession();
    const sender = createEditSender<S, A>((side, step, wanted) => session.then((id) => send(id, side, step, wanted)), setAnswer);
    const syncs = {} as SideSyncs<S>;
    for (const side of sides) {
      // The placeholder shows while a text is empty: its length tells, without reading it.
      syncs[side] = new DocumentSync(sender.port(side), () => {
        const now = syncs[side].length() === 0;
        setEmpty((old) => (old[side] === now ? old : { ...old, [side]: now }));
      });
    }
    const fetchItems: FetchItems = (list, from, count) => session.then((id) => listItems(id, list, from, count));
    // Asked on the version the editor holds; a range that comes back after an edit is dropped.
    const locate: LocateValue<S> = async (side, path) => {
      const version = syncs[side].version;
      const range = await locateValue(await session, side, version, path);
      return syncs[side].version === version ? range : null;
    };
    return { session, sender, syncs, fetchItems, locate };
  });

  useEffect(
    () => () => {
      page.sender.close();
      void page.session.then(closeTextSession, () => {});
    },
    [page],
  );
  return { answer, syncs: page.syncs, empty, fetchItems: page.fetchItems, locate: page.locate };
}
