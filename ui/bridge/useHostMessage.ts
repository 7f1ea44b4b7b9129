import { useEffect, useRef } from "react";

import { onHostMessage } from "./messages";
import type { HostMessageName } from "./protocol";

// Subscribes while the component is mounted (and `enabled`); the latest handler runs.
export function useHostMessage(name: HostMessageName, handler: (payload: unknown) => void, enabled = true): void {
  const latest = useRef(handler);
  latest.current = handler;
  useEffect(() => {
    if (!enabled) return undefined;
    return onHostMessage(name, (payload) => latest.current(payload));
  }, [name, enabled]);
}
