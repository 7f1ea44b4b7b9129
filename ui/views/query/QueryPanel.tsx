import { AlertTriangle, ChevronDown, ChevronUp, FileText, Filter, HelpCircle, Loader2, Play, RotateCcw } from "lucide-react";
import { useEffect, useState } from "react";

import { writeClipboardText } from "../../bridge/clipboard";
import { queryAids, type QueryAids } from "../../bridge/query";
import { CopyLabel, useCopiedMark } from "../../shell/copyMark";
import { notify, notifyFailure } from "../../shell/notify";
import { useEditorPreferences } from "../../shell/useEditorPreferences";
import { useAppStore } from "../../state/store";
import { sizeText } from "../../workspace/bigText/bigTextModel";
import { QueryOutput } from "./QueryOutput";
import { QuickFilterRow } from "./QuickFilterRow";
import { RunningFilter } from "./RunningFilter";
import { SyntaxHelpDialog } from "./SyntaxHelpDialog";
import { useJqClient } from "./useJqClient";
import { useQueryDocument } from "./useQueryDocument";
import { INITIAL_QUERY, useQueryRuns, type QueryMode } from "./useQueryRuns";
import "./queryPanel.css";

const PLACEHOLDER: Record<QueryMode, string> = {
  jq: '.  |  .items[]  |  keys  |  .[] | select(.name == "value")',
  jsonpath: '$.items[?(@.name=="value")]',
};
const ENGINE_LABEL: Record<QueryMode, string> = { jq: "jq 1.7.1 (WebAssembly)", jsonpath: "JSONPath (engine)" };
const NO_AIDS: QueryAids = { jq: [], jsonpath: [], fields: [] };

// The workspace's "jq" view: filters the editor text with jq or JSONPath and shows the result
// as numbered lines. Everything here is dropped when the panel closes.
export function QueryPanel({ text }: { text: string }) {
  const { fontFamily } = useEditorPreferences();
  // A big text stays in the host, where JSONPath runs on its parse; jq needs the text in the
  // page, so it is not offered. The runs see a stand-in per version: a document is there.
  const big = useAppStore((s) => s.document.bigText);
  const panelText = big === null ? text : `host text ${big.version}`;
  const [mode, setMode] = useState<QueryMode>(big === null ? "jq" : "jsonpath");
  const [query, setQuery] = useState(INITIAL_QUERY[mode]);
  const [quickOpen, setQuickOpen] = useState(true);
  const [helpOpen, setHelpOpen] = useState(false);
  const [aids, setAids] = useState<QueryAids>(NO_AIDS);
  const { document, latest } = useQueryDocument(panelText);
  const jq = useJqClient();
  const runs = useQueryRuns(mode, query, panelText, latest, jq);
  const [copied, markCopied] = useCopiedMark<"output">();

  useEffect(() => {
    if (document === null) return;
    let shown = true;
    queryAids(document.state === "parsed" ? document.handle : null).then(
      (next) => shown && setAids(next),
      () => shown && setAids(NO_AIDS),
    );
    return () => {
      shown = false;
    };
  }, [document]);

  const shown = mode === "jq" ? { output: jq.state.output, error: jq.state.error, busy: jq.state.isLoading } : runs.jsonPath;
  const blankText = panelText.trim() === "";
  // jq output stays on screen while the next filter runs; it says whose it is until replaced.
  const staleFilter = mode === "jq" && shown.output !== "" && jq.state.outputFilter !== query ? jq.state.outputFilter : null;
  const lineCount = shown.output === "" ? 0 : shown.output.split("\n").length;

  useEffect(() => {
    if (big !== null && mode === "jq") chooseMode("jsonpath");
    // Only a big text's arrival switches the mode.
  }, [big]);

  const chooseQuery = (next: string) => {
    setQuery(next);
    runs.schedule();
  };
  const chooseMode = (next: QueryMode) => {
    setMode(next);
    chooseQuery(INITIAL_QUERY[next]);
  };
  const reset = () => {
    runs.cancel();
    chooseQuery(INITIAL_QUERY[mode]);
  };
  const copy = () => {
    writeClipboardText(shown.output).then(
      () => {
        notify("success", "Copied to clipboard!");
        markCopied("output");
      },
      (failure: unknown) => notifyFailure(failure, "Could not copy the output"),
    );
  };

  return (
    <section className="query" style={{ fontFamily }} aria-label="Query panel">
      <div className="query__bar">
        <Filter size={16} className="query__icon" aria-hidden="true" />
        <select className="query__mode" aria-label="Query language" value={mode} onChange={(e) => chooseMode(e.target.value as QueryMode)}>
          <option value="jq" disabled={big !== null}>JQ</option>
          <option value="jsonpath">JSONPath</option>
        </select>
        <div className={`query__field${shown.error !== null ? " query__field--error" : ""}`}>
          <input
            id="jq-filter"
            aria-label="Query"
            value={query}
            placeholder={PLACEHOLDER[mode]}
            spellCheck={false}
            autoComplete="off"
            autoCorrect="off"
            autoCapitalize="off"
            onChange={(e) => chooseQuery(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === "Enter") {
                e.preventDefault();
                runs.runNow();
              }
            }}
          />
          {shown.busy && <Loader2 size={14} className="query__spinner spin" aria-hidden="true" />}
        </div>
        <button type="button" className="query__button query__button--apply" title="Apply filter (Enter)" disabled={!jq.state.isReady || blankText} onClick={runs.runNow}>
          <Play size={14} aria-hidden="true" />
          Apply
        </button>
        <button type="button" className="query__button" title="Reset filter" onClick={reset}>
          <RotateCcw size={14} aria-hidden="true" />
          Reset
        </button>
      </div>

      <div className="query__tools">
        <button type="button" className="query__toggle" aria-expanded={quickOpen} onClick={() => setQuickOpen((open) => !open)}>
          Quick Filters
          {quickOpen ? <ChevronUp size={14} aria-hidden="true" /> : <ChevronDown size={14} aria-hidden="true" />}
        </button>
        <span className="query__spacer" />
        {shown.output !== "" && (
          <button type="button" className="query__toggle" title="Copy output" onClick={copy}>
            <CopyLabel copied={copied === "output"} label="Copy" />
          </button>
        )}
        <button type="button" className="query__toggle" onClick={() => setHelpOpen(true)}>
          <HelpCircle size={14} aria-hidden="true" />
          Syntax Help
        </button>
      </div>

      {quickOpen && (
        <QuickFilterRow
          filters={mode === "jq" ? aids.jq : aids.jsonpath}
          query={query}
          onChoose={chooseQuery}
          fields={aids.fields}
          showBuilder={mode === "jsonpath"}
        />
      )}

      {big !== null && (
        <div className="query__stale" role="note">
          jq runs on the text in the editor, and this document ({sizeText(big.facts.bytes)}) is kept by the program
          instead: use JSONPath here, or load the text into the editor to use jq.
        </div>
      )}

      {shown.error !== null && (
        <div className="query__error" role="alert">
          <AlertTriangle size={16} aria-hidden="true" />
          <pre>{shown.error}</pre>
        </div>
      )}

      {mode === "jq" && jq.state.running && <RunningFilter since={jq.state.running.since} onStop={() => jq.client.current?.stop()} />}

      {staleFilter !== null && (
        <div className="query__stale" role="note">
          Output of the previous filter: <code>{staleFilter}</code>
        </div>
      )}

      {shown.output !== "" ? (
        <div className={`query__result${staleFilter !== null ? " query__result--stale" : ""}`}>
          <QueryOutput output={shown.output} />
        </div>
      ) : (
        <div className="query__empty">
          {blankText ? (
            <>
              <FileText size={28} aria-hidden="true" />
              <p>
                Paste or type JSON in the <em>Text</em> tab,
                <br />
                then write a jq filter above
              </p>
            </>
          ) : jq.state.isReady ? (
            <p>{mode === "jq" ? "Type a jq filter and press Apply" : "Type a JSONPath query and press Apply"}</p>
          ) : (
            <p className="query__waiting">
              <Loader2 size={16} className="spin" aria-hidden="true" />
              {mode === "jq" ? "Initializing jq engine..." : "Preparing JSONPath mode..."}
            </p>
          )}
        </div>
      )}

      <footer className="query__status" role="status">
        <span className="query__status-left">
          {!jq.state.isReady ? (
            <>
              <Loader2 size={12} className="spin" aria-hidden="true" /> Loading engine...
            </>
          ) : lineCount > 0 ? (
            `${lineCount} ${lineCount === 1 ? "line" : "lines"}`
          ) : shown.error !== null ? (
            "Error"
          ) : (
            "Ready"
          )}
          {shown.busy && (
            <span className="query__processing">
              <Loader2 size={12} className="spin" aria-hidden="true" /> Processing...
            </span>
          )}
        </span>
        <span className="query__engine">{ENGINE_LABEL[mode]}</span>
      </footer>

      {helpOpen && <SyntaxHelpDialog mode={mode} onClose={() => setHelpOpen(false)} />}
    </section>
  );
}
