import { useEffect, useRef } from "react";

import type { TourOpens } from "../../state/introductions";
import { useAppStore } from "../../state/store";

/** Runs `open` for each ask of the tour for `what` made while the component is shown. */
export function useTourAsks(what: TourOpens, open: () => void): void {
  const latest = useRef(open);
  latest.current = open;
  useEffect(
    () =>
      useAppStore.subscribe((state, before) => {
        if (state.tourAsks !== before.tourAsks && state.tourAsks?.opens === what) latest.current();
      }),
    [what],
  );
}
