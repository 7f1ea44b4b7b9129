import { useEffect, useRef } from "react";

import type { EngineNotice } from "../bridge/engine";
import { raiseEngineNotice } from "./engineNotice";

const CHECK_DELAY_MS = 600;
const CHECK_CEILING_BYTES = 52428800;

// UTF-8 takes one to three bytes per UTF-16 unit; only texts between those bounds are
// measured, so a huge document is not copied on every pause.
export function utf8SizeExceeds(text: string, limit: number): boolean {
  if (text.length > limit) return true;
  if (text.length * 3 <= limit) return false;
  return new Blob([text]).size > limit;
}

// 600 ms after the last change of a non-blank text, the engine checks its structure and
// tells which warning or markup notice is due (it remembers what it already raised).
export function useBackgroundCheck(text: string, check: (text: string) => Promise<EngineNotice | null>, runFix: () => void) {
  // Only a change of the text restarts the wait; the page's other re-renders do not.
  const fix = useRef(runFix);
  fix.current = runFix;
  useEffect(() => {
    // Everything that reads the whole text waits for the pause: a key press in a huge
    // document must not pay for it.
    const timer = window.setTimeout(() => {
      if (text.trim() === "" || utf8SizeExceeds(text, CHECK_CEILING_BYTES)) return;
      void check(text).then(
        (notice) => notice !== null && raiseEngineNotice(notice, () => fix.current()),
        () => {},
      );
    }, CHECK_DELAY_MS);
    return () => window.clearTimeout(timer);
  }, [text, check]);
}
