import { useEffect, useRef } from "react";

import type { EngineNotice } from "../bridge/engine";
import { raiseEngineNotice } from "./engineNotice";

const CHECK_DELAY_MS = 600;

// 600 ms after the last change of the text (a new version), the host checks its copy's
// structure and tells which warning or markup notice is due: it skips blank and very large
// texts and remembers what it already raised. Version 0 is the empty start.
export function useBackgroundCheck(version: number, check: () => Promise<EngineNotice | null>, runFix: () => void) {
  // Only a change of the text restarts the wait; the page's other re-renders do not.
  const fix = useRef(runFix);
  fix.current = runFix;
  useEffect(() => {
    if (version === 0) return undefined;
    const timer = window.setTimeout(() => {
      void check().then((notice) => notice !== null && raiseEngineNotice(notice, () => fix.current()));
    }, CHECK_DELAY_MS);
    return () => window.clearTimeout(timer);
  }, [version, check]);
}
