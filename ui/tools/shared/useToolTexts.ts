import { useEffect, useState } from "react";

import {
  closeTextSession,
  listItems,
  locateValue,
  openTextSession,
  type LocatedSide,
  type MadeText,
  type Reserved,
  type StepAnswer,
  type TextRange,
  type TextStep,
  type ToolName,
} from "../../bridge/toolTexts";
import { isOutOfStep } from "../../bridge/workspace";
import { DocumentSync } from "../../workspace/documentSync";
import { createEditSender } from "../editSender";
import type { FetchItems } from "./usePagedList";

export type SideSyncs<S extends string> = Record<S, DocumentSync>;

// Where a list's path points in a side's text, or null.
export type LocateValue<S extends string> = (side: S & LocatedSide, path: string) => Promise<TextRange | null>;

// An action on the host's copies, run in its turn after the edits made before it; `answer`
// says whether it may ask for the engine's answer.
export type RunAction<A> = <T extends { answer: A | null }>(action: (session: number, answer: boolean) => Promise<T>) => Promise<T>;

// A text the host makes for `side` from its copies, under a reservation of the side's next
// version: it replaces the editor's text when it comes ("drop": not over an edit made since).
// `kept` is the page's own text the host took as it is, for an answer without a text.
export type MakeSideText<S extends string, A> = (
  side: S,
  ask: (at: Reserved) => Promise<MadeText<A>>,
  whenChanged: "drop" | "replace",
  kept?: string,
) => Promise<MadeText<A>>;

export interface ToolTexts<S extends string, A> {
  answer: A;
  syncs: SideSyncs<S>;
  empty: Record<S, boolean>;
  fetchItems: FetchItems;
  locate: LocateValue<S>;
  run: RunAction<A>;
  makeSideText: MakeSideText<S, A>;
}

// A tool page's texts: each editor's text is mirrored in the host under the page's session
// and kept in step as the workspace's is (edits travel as changes, a drift resends the whole
// text once); the page's actions work on those copies, and a text they make comes to the
// editor once. The engine's latest answer about the texts is kept, the parts of its long
// list the page shows are fetched from the session, and the session ends with the page.
export function useToolTexts<S extends string, A>(
  tool: ToolName,
  sides: readonly S[],
  send: (session: number, side: S, step: TextStep, answer: boolean) => Promise<StepAnswer<A>>,
  initial: A,
): ToolTexts<S, A> {
  const [answer, setAnswer] = useState(initial);
  const [empty, setEmpty] = useState(() => Object.fromEntries(sides.map((side) => [side, true])) as Record<S, boolean>);
  const [page] = useState(() => {
    const session = openTextSession(tool);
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
    const run: RunAction<A> = (action) => sender.run(async (wanted) => action(await session, wanted));
    const makeSideText: MakeSideText<S, A> = async (side, ask, whenChanged, kept) => {
      const sync = syncs[side];
      const { reserved, answer: made } = await sync.makeText(
        (r) => run((id, wanted) => ask({ session: id, base: r.base, version: r.version, answer: wanted })),
        isOutOfStep,
        whenChanged,
      );
      const text = made.text ?? kept;
      if (text === undefined) sync.release(reserved);
      else sync.adopt(reserved, text, made.lines);
      return made;
    };
    return { session, sender, syncs, fetchItems, locate, run, makeSideText };
  });

  useEffect(
    () => () => {
      page.sender.close();
      void page.session.then(closeTextSession, () => {});
    },
    [page],
  );
  return { answer, syncs: page.syncs, empty, fetchItems: page.fetchItems, locate: page.locate, run: page.run, makeSideText: page.makeSideText };
}
