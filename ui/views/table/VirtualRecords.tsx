import { useVirtualizer } from "@tanstack/react-virtual";
import { useContext, useEffect, useRef, useState } from "react";

import { tableModel, type TableModel, type TableRow } from "../../bridge/views";
import { TableContext } from "./tableContext";
import { Cell } from "./TableCells";
import { columnWeights } from "./TableNode";

type RecordsModel = Extract<TableModel, { kind: "records" }>;
const MARGIN = 30;

// A record table of 80 rows or more: a box at most 70% of the window tall with its header
// in view; only the rows in sight (plus 10 each way) are built, fetched as windows.
export function VirtualRecords({ model }: { model: RecordsModel }) {
  const ctx = useContext(TableContext);
  const box = useRef<HTMLDivElement>(null);
  const [rows, setRows] = useState<{ start: number; rows: TableRow[] }>({ start: model.start ?? 0, rows: model.rows ?? [] });
  const virtualizer = useVirtualizer({ count: model.rowCount, getScrollElement: () => box.current, estimateSize: () => 48, overscan: 10 });
  const items = virtualizer.getVirtualItems();
  const first = items.length ? items[0].index : 0;
  const last = items.length ? items[items.length - 1].index : 0;
  const covered = first >= rows.start && last < rows.start + rows.rows.length;

  useEffect(() => {
    if (covered || ctx === null) return;
    const start = Math.max(0, first - MARGIN);
    let current = true;
    void tableModel({ handle: ctx.handle, at: model.at, plain: model.location, depth: model.depth, open: ctx.open, showAll: ctx.showAll, start, count: last - start + 1 + MARGIN }).then(
      (answer) => current && answer.kind === "records" && setRows({ start: answer.start ?? start, rows: answer.rows ?? [] }),
      () => undefined,
    );
    return () => {
      current = false;
    };
  }, [covered, first, last, ctx, model]);

  useEffect(() => setRows({ start: model.start ?? 0, rows: model.rows ?? [] }), [model]);

  const weights = columnWeights(rows.rows, model.columns.length);
  const tracks = weights.map((w) => `minmax(calc(var(--table-min-col) * ${w}), ${w}fr)`).join(" ");
  const template = `var(--table-index-col) ${tracks}`;
  const minWidth = `calc(var(--table-index-col) + var(--table-min-col) * ${weights.reduce((sum, w) => sum + w, 0)})`;
  return (
    <div ref={box} className="virtual-records" role="table" aria-rowcount={model.rowCount} style={{ ["--min-width" as string]: minWidth }}>
      <div className="virtual-records__header" role="row" style={{ gridTemplateColumns: template }}>
        <span role="columnheader">#</span>
        {model.columns.map((c) => (
          <span key={c} role="columnheader" title={c}>
            {c}
          </span>
        ))}
      </div>
      <div style={{ height: virtualizer.getTotalSize(), position: "relative" }}>
        {items.map((item) => {
          const row = rows.rows[item.index - rows.start];
          return (
            <div
              key={item.key}
              ref={virtualizer.measureElement}
              data-index={item.index}
              role="row"
              className="virtual-records__row"
              style={{ transform: `translateY(${item.start}px)`, gridTemplateColumns: template }}
            >
              <span role="cell" className="data-table__index">
                {item.index}
              </span>
              {row?.cells.map((cell, i) => (
                <span role="cell" key={model.columns[i]}>
                  <Cell cell={cell} />
                </span>
              ))}
            </div>
          );
        })}
      </div>
    </div>
  );
}
