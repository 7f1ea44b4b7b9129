import { useEffect, useState } from "react";

import type { WorkProgress } from "../bridge/protocol";
import type { WorkspaceCalls } from "../bridge/workspace";

// How often the host is asked how far its read or parse has got.
const POLL_MS = 200;

// While the page waits for `awaited` (a file opened, a parse), the host's progress of its
// worker's read or parse: null until one is seen running, so a quick one shows nothing, and
// null again as soon as the page waits for something else.
export function useWorkProgress(calls: WorkspaceCalls, awaited: "opening" | "parsing" | null): WorkProgress | null {
  const [progress, setProgress] = useState<WorkProgress | null>(null);
  useEffect(() => {
    setProgress(null);
    if (awaited === null) return undefined;
    let stopped = false;
    let timer = 0;
    const ask = () => {
      timer = window.setTimeout(() => {
        void calls
          .progress()
          .catch(() => null)
          .then((now) => {
            if (stopped) return;
            setProgress(now);
            ask();
          });
      }, POLL_MS);
    };
    ask();
    return () => {
      stopped = true;
      window.clearTimeout(timer);
    };
  }, [calls, awaited]);
  return progress;
}
