import { useRef, useState } from "react";

import type { LocatedSide } from "../../bridge/toolTexts";
import type { EditorMark, MarkTone } from "../../workspace/editorMark";
import type { LocateValue } from "./useToolTexts";

export type EditorMarks<S extends string> = Partial<Record<S, EditorMark>>;

// The places a page's list points to in its editors. Each opened card replaces them all: a
// side that does not hold the card's path loses its mark, and the answers for a card opened
// before the latest are dropped.
export function useEditorMarks<S extends string>(locate: LocateValue<S>) {
  const [marks, setMarks] = useState<EditorMarks<S>>({});
  const latest = useRef(0);
  const show = (path: string, tone: MarkTone, sides: readonly (S & LocatedSide)[]) => {
    const asked = ++latest.current;
    void Promise.all(sides.map((side) => locate(side, path).catch(() => null))).then((ranges) => {
      if (asked !== latest.current) return;
      const next: EditorMarks<S> = {};
      sides.forEach((side, i) => {
        const range = ranges[i];
        if (range) next[side] = { ...range, tone };
      });
      setMarks(next);
    });
  };
  return { marks, show };
}
