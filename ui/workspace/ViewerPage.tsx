import { useCallback, useEffect, useState } from "react";

import { writeDocumentText } from "../bridge/engine";
import { HostMessage } from "../bridge/protocol";
import { useHostMessage } from "../bridge/useHostMessage";
import { takePendingViewTab } from "../shell/desktopViewTab";
import { isViewMode, type ViewMode } from "../shell/routes";
import { useDocumentFile } from "./useDocumentFile";
import { useParsedDocument } from "./useParsedDocument";

const TABS: { view: ViewMode; label: string }[] = [
  { view: "text", label: "Text" },
  { view: "tree", label: "Tree" },
  { view: "graph", label: "Graph" },
  { view: "node", label: "Node" },
  { view: "table", label: "Table" },
  { view: "stats", label: "Stats" },
  { view: "jq", label: "JQ" },
];
const NEEDS_PARSE: ReadonlySet<ViewMode> = new Set(["tree", "graph", "node", "table", "viewer", "stats"]);
const PREVIEW_CHARS = 20000;

// The viewer page's frame: the document text, its file, and the views over its parse.
export function ViewerPage() {
  const [notice, setNotice] = useState("");
  const file = useDocumentFile(setNotice);
  const { parse, status, documentHandle } = useParsedDocument();
  const [view, setView] = useState<ViewMode>("text");
  const [preview, setPreview] = useState("");

  const chooseView = useCallback(
    async (next: ViewMode) => {
      if (!NEEDS_PARSE.has(next)) return setView(next);
      const outcome = await parse(file.text);
      if (outcome.data === null) return setNotice(`Invalid JSON: ${outcome.error ?? "Invalid JSON"}`);
      setView(next);
    },
    [parse, file.text],
  );

  useEffect(() => {
    const pending = takePendingViewTab();
    if (isViewMode(pending)) void chooseView(pending);
    // Only a view chosen before this page opened is taken, once.
  }, []);

  useEffect(() => {
    if (documentHandle === null) return;
    let current = true;
    void writeDocumentText(documentHandle, true).then(
      (text) => current && setPreview(text.slice(0, PREVIEW_CHARS)),
      () => current && setPreview(""),
    );
    return () => {
      current = false;
    };
  }, [documentHandle]);

  useHostMessage(HostMessage.open, () => void file.open());
  useHostMessage(HostMessage.save, () => void file.save());
  useHostMessage(HostMessage.saveAs, () => void file.saveAs());
  useHostMessage(HostMessage.viewTab, (payload) => {
    if (isViewMode(payload)) void chooseView(payload);
  });

  return (
    <section className="page page--viewer" data-view={view}>
      <div className="viewer__tabs" role="tablist">
        {TABS.map((tab) => (
          <button key={tab.view} role="tab" aria-selected={view === tab.view} onClick={() => void chooseView(tab.view)}>
            {tab.label}
          </button>
        ))}
      </div>
      <div className="viewer__panes">
        <textarea
          className="viewer__text"
          aria-label="Document text"
          spellCheck={false}
          placeholder="Paste or type JSON here"
          value={file.text}
          onChange={(event) => file.setText(event.target.value)}
        />
        {view !== "text" && (
          <pre className="viewer__view" aria-label={`${view} view`}>
            {preview}
          </pre>
        )}
      </div>
      <footer className="viewer__status">
        <span className="viewer__notice" role="status">
          {notice}
        </span>
        <span className="viewer__parse">
          {status.state === "parsing" ? "Parsing in worker..." : status.state === "done" ? `Last parse duration: ${status.durationMs}ms` : ""}
        </span>
      </footer>
    </section>
  );
}
