import { useEffect, useRef } from "react";

import { useAppStore } from "../state/store";
import type { ViewType, WorkspaceCommands } from "../state/workspace";

type Forwarded = Record<string, (...args: unknown[]) => void>;

/**
 * Hands the page's commands to the store while the page is shown, so the command table
 * reaches them from every trigger, and starts the page's tabs afresh on `viewType`. Each
 * call runs the latest render's function.
 */
export function useWorkspaceCommands(commands: WorkspaceCommands, viewType: () => ViewType): void {
  const latest = useRef(commands);
  latest.current = commands;
  useEffect(() => {
    const forward: Forwarded = {};
    for (const name of Object.keys(latest.current)) {
      forward[name] = (...args) => (latest.current as unknown as Forwarded)[name](...args);
    }
    useAppStore.getState().setWorkspaceCommands(forward as unknown as WorkspaceCommands, viewType());
    return () => useAppStore.getState().setWorkspaceCommands(null);
    // Registered once for the page's life; `latest` follows every render.
  }, []);
}
