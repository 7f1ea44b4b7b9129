import { useEffect } from "react";

import { readKey } from "../storage";
import { endTour, startTour, TOUR_DONE_KEY } from "./tour";

const FIRST_RUN_DELAY_MS = 1000;

/** On a first run the tour starts a second after the workspace opens; leaving ends it. */
export function useFirstRunTour(): void {
  useEffect(() => {
    const timer = readKey(TOUR_DONE_KEY) === null ? window.setTimeout(startTour, FIRST_RUN_DELAY_MS) : undefined;
    return () => {
      window.clearTimeout(timer);
      endTour();
    };
  }, []);
}
