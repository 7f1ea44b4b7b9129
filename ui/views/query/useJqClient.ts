import { useEffect, useRef, useState } from "react";

import { INITIAL_JQ_STATE, startJqClient, type JqClient, type JqClientState, type JqWorkerHandle } from "./jqClient";

const JQ_WORKER_URL = "/assets/jq.worker.js";

// The panel's jq client: its worker starts when the panel opens and ends when it closes.
export function useJqClient(): { state: JqClientState; client: React.RefObject<JqClient | null> } {
  const client = useRef<JqClient | null>(null);
  const [state, setState] = useState<JqClientState>(INITIAL_JQ_STATE);
  useEffect(() => {
    const started = startJqClient(() => new Worker(JQ_WORKER_URL) as unknown as JqWorkerHandle, setState);
    client.current = started;
    return () => {
      started.close();
      client.current = null;
    };
  }, []);
  return { state, client };
}
