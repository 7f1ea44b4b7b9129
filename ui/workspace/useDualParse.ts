import { useEffect, useRef, useState } from "react";

import type { ParseOutcome } from "../bridge/engine";

const DUAL_PARSE_DELAY_MS = 250;

// While dual mode is on, the text is parsed 250 ms after its last change (a new version).
// Each scheduled parse takes a generation; an answer for an older text or an older mode is
// dropped.
export function useDualParse(dualMode: boolean, version: number, parse: (current: () => boolean) => Promise<ParseOutcome>) {
  const generation = useRef(0);
  const [dualError, setDualError] = useState(false);

  useEffect(() => {
    const mine = ++generation.current;
    if (!dualMode) {
      setDualError(false);
      return undefined;
    }
    const timer = window.setTimeout(() => {
      const current = () => mine === generation.current;
      void parse(current).then((outcome) => {
        if (current()) setDualError(outcome.data === null);
      });
    }, DUAL_PARSE_DELAY_MS);
    return () => window.clearTimeout(timer);
  }, [dualMode, version, parse]);

  return dualError;
}
