import { useContext, useEffect, useState } from "react";

import { tableModel, type ContainerCell, type TableModel } from "../../bridge/views";
import { TableContext } from "./tableContext";

// An open cell's table: the one its answer carried, or, when the answer left it out (deep
// nesting, a virtualised table), asked for on its own.
export function useNestedTable(cell: ContainerCell): TableModel | null {
  const ctx = useContext(TableContext);
  const [fetched, setFetched] = useState<TableModel | null>(null);
  const wanted = cell.open && cell.table === undefined;
  useEffect(() => {
    if (!wanted || ctx === null) return;
    let current = true;
    void tableModel({ handle: ctx.handle, at: cell.at, plain: cell.location, depth: cell.depth + 1, open: ctx.open, showAll: ctx.showAll, start: 0, count: 0 }).then(
      (answer) => current && setFetched(answer),
      () => undefined,
    );
    return () => {
      current = false;
    };
  }, [wanted, ctx, cell.at, cell.location, cell.depth]);
  if (!cell.open) return null;
  return cell.table ?? fetched;
}
