import { useEffect, useState } from "react";

import { summarizeDocument, type DocumentSummary as Summary } from "../bridge/engine";

// What the view pane shows of the parsed document until the views arrive: its type and size.
export function DocumentSummary({ handle, viewType }: { handle: number | null; viewType: string }) {
  const [summary, setSummary] = useState<Summary | null>(null);

  useEffect(() => {
    if (handle === null) return setSummary(null);
    let current = true;
    void summarizeDocument(handle).then(
      (answer) => current && setSummary(answer),
      () => current && setSummary(null),
    );
    return () => {
      current = false;
    };
  }, [handle]);

  return (
    <div className="document-summary" aria-label={`${viewType} view`} data-view-type={viewType}>
      {summary === null ? (
        <p>No parsed document yet.</p>
      ) : (
        <p>
          <span className="document-summary__type">{summary.type}</span>
          {summary.type === "object" && <span className="document-summary__size">{` with ${summary.size} ${summary.size === 1 ? "member" : "members"}`}</span>}
          {summary.type === "array" && <span className="document-summary__size">{` with ${summary.size} ${summary.size === 1 ? "element" : "elements"}`}</span>}
        </p>
      )}
    </div>
  );
}
