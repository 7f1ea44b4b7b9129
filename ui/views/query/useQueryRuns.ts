import { useCallback, useEffect, useRef, useState } from "react";

import { failureText } from "../../bridge/bridgeError";
import { runJsonPath } from "../../bridge/query";
import type { JqClient, JqClientState } from "./jqClient";
import { onCurrentDocument, type QueryDocument } from "./queryDocument";

export type QueryMode = "jq" | "jsonpath";
export const INITIAL_QUERY: Record<QueryMode, string> = { jq: ".", jsonpath: "$" };
export const RUN_DELAY_MS = 300;

interface JsonPathState {
  output: string;
  error: string | null;
  busy: boolean;
}

function messageOf(failure: unknown): string {
  return failureText(failure) || "Invalid JSONPath expression";
}

// Runs of the current mode's query: scheduled 300 ms after the last change, or at once on
// Apply and when the jq engine becomes ready. A run takes the mode, query and text current
// when it fires; only the newest run's answer is shown.
export function useQueryRuns(
  mode: QueryMode,
  query: string,
  text: string,
  latestDocument: () => Promise<QueryDocument>,
  jq: { state: JqClientState; client: React.RefObject<JqClient | null> },
) {
  const [jsonPath, setJsonPath] = useState<JsonPathState>({ output: "", error: null, busy: false });
  const current = useRef({ mode, query, text });
  current.current = { mode, query, text };
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const jsonPathRun = useRef(0);

  const runJq = useCallback(async (json: string, filter: string) => {
    const blank = json.trim() === "" || filter.trim() === "";
    const doc = blank ? null : await latestDocument();
    if (doc?.state === "invalid") jq.client.current?.fail(doc.error);
    else jq.client.current?.runFilter(json, filter);
  }, [latestDocument, jq.client]);

  const runJsonPathNow = useCallback(async (json: string, path: string) => {
    const run = ++jsonPathRun.current;
    if (json.trim() === "" || path.trim() === "") {
      setJsonPath({ output: "", error: null, busy: false });
      return;
    }
    setJsonPath((s) => ({ ...s, busy: true }));
    const next = await onCurrentDocument(latestDocument, async (doc): Promise<JsonPathState> => {
      if (doc.state === "invalid") return { output: "", error: doc.error, busy: false };
      if (doc.state === "blank") return { output: "", error: null, busy: false };
      return { output: (await runJsonPath(doc.handle, path)) ?? "", error: null, busy: false };
    }).catch((failure: unknown): JsonPathState => ({ output: "", error: messageOf(failure), busy: false }));
    if (run === jsonPathRun.current) setJsonPath(next);
  }, [latestDocument]);

  const runNow = useCallback(() => {
    clearTimeout(timer.current);
    timer.current = undefined;
    const { mode: m, query: q, text: t } = current.current;
    if (m === "jq") void runJq(t, q);
    else void runJsonPathNow(t, q);
  }, [runJq, runJsonPathNow]);

  const schedule = useCallback(() => {
    clearTimeout(timer.current);
    timer.current = setTimeout(runNow, RUN_DELAY_MS);
  }, [runNow]);

  useEffect(() => () => clearTimeout(timer.current), []);

  // A new editor text re-runs the query while both are non-blank.
  const firstText = useRef(true);
  useEffect(() => {
    if (firstText.current) {
      firstText.current = false;
      return;
    }
    if (text.trim() !== "" && current.current.query.trim() !== "") schedule();
  }, [text, schedule]);

  // The engine-ready rule: jq runs at once when its engine becomes ready, or when jq mode is
  // chosen while it is ready (a scheduled run still fires).
  useEffect(() => {
    const { query: q, text: t } = current.current;
    if (mode === "jq" && jq.state.isReady && t.trim() !== "" && q.trim() !== "") void runJq(t, q);
  }, [jq.state.isReady, mode, runJq]);

  const cancel = useCallback(() => {
    clearTimeout(timer.current);
    timer.current = undefined;
  }, []);

  return { jsonPath, schedule, runNow, cancel };
}
