import { useCallback, useEffect, useMemo, useState } from "react";

import { tableModel, type TableModel } from "../../bridge/views";
import { useEditorPreferences } from "../../shell/useEditorPreferences";
import type { WorkspaceViewProps } from "../WorkspaceView";
import { TableContext, type TableContextValue } from "./tableContext";
import { TableNode } from "./TableNode";
import "./table.css";

const FIRST_WINDOW = 120;

// The table view: the engine's readability projection of the document, with the open and
// show-all states held here for as long as the view is shown.
export function TableView({ handle }: WorkspaceViewProps) {
  const { fontFamily, fontSize } = useEditorPreferences();
  const [open, setOpenState] = useState<Record<string, boolean>>({});
  const [showAll, setShowAll] = useState<string[]>([]);
  const [model, setModel] = useState<TableModel | null>(null);

  useEffect(() => {
    if (handle === null) return setModel(null);
    let current = true;
    void tableModel({ handle, at: "$", plain: "$", depth: 0, open, showAll, start: 0, count: FIRST_WINDOW }).then(
      (answer) => current && setModel(answer),
      () => current && setModel(null),
    );
    return () => {
      current = false;
    };
  }, [handle, open, showAll]);

  const setOpen = useCallback((location: string, isOpen: boolean) => setOpenState((o) => ({ ...o, [location]: isOpen })), []);
  const showAllRows = useCallback((location: string) => setShowAll((s) => (s.includes(location) ? s : [...s, location])), []);
  const context = useMemo<TableContextValue | null>(
    () => (handle === null ? null : { handle, open, showAll, setOpen, showAllRows }),
    [handle, open, showAll, setOpen, showAllRows],
  );

  if (handle === null || model === null || context === null) {
    return <div className="table-view table-view--empty">Parse JSON to see the table view.</div>;
  }
  return (
    <TableContext.Provider value={context}>
      <div className="table-view" style={{ fontFamily, ["--table-font" as string]: `${fontSize}px` }}>
        {model.banner && (
          <p className="table-view__banner" role="status">
            {model.banner}
          </p>
        )}
        <TableNode model={model} />
      </div>
    </TableContext.Provider>
  );
}
