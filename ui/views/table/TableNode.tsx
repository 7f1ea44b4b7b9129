import { useContext } from "react";

import type { TableModel, TableRow } from "../../bridge/views";
import { TableContext } from "./tableContext";
import { Cell, ClosedRecords, PrimitiveText } from "./TableCells";
import { VirtualRecords } from "./VirtualRecords";

const KEY_MIN_CHARS = 3;
const KEY_MAX_CHARS = 24;

// The Key column of a member table fits its longest key, within bounds (see table.css).
function keyColumnWidth(rows: readonly TableRow[]): string {
  const longest = rows.reduce((most, row) => Math.max(most, row.key.length), KEY_MIN_CHARS);
  return `${Math.min(longest, KEY_MAX_CHARS)}ch`;
}

// A column showing open nested tables gets twice the room of one showing values.
export function columnWeights(rows: readonly TableRow[], columns: number): number[] {
  return Array.from({ length: columns }, (_, i) => (rows.some((row) => row.cells[i]?.kind === "container" && row.cells[i].open) ? 2 : 1));
}

export function TableNode({ model }: { model: TableModel }) {
  const ctx = useContext(TableContext);
  switch (model.kind) {
    case "primitive":
      return <PrimitiveText cell={model.cell} />;
    case "closedRecords":
      return <ClosedRecords location={model.location} label={model.label} />;
    case "members":
      return (
        <table className="data-table data-table--members" style={{ ["--key-chars" as string]: keyColumnWidth(model.rows) }}>
          <thead>
            <tr>
              <th className="data-table__key">Key</th>
              <th>Value</th>
            </tr>
          </thead>
          <tbody>
            {model.rows.length === 0 ? (
              <tr>
                <td colSpan={2}>{"{ }"}</td>
              </tr>
            ) : (
              model.rows.map((row) => (
                <tr key={row.key}>
                  <td className="data-table__key" title={row.key}>
                    {row.key}
                  </td>
                  <td>
                    <Cell cell={row.cells[0]} />
                  </td>
                </tr>
              ))
            )}
          </tbody>
        </table>
      );
    case "elements":
      return (
        <table className="data-table data-table--elements">
          <thead>
            <tr>
              <th className="data-table__index">#</th>
              <th>Value</th>
            </tr>
          </thead>
          <tbody>
            {model.rows.map((row) => (
              <tr key={row.key}>
                <td className="data-table__index">{row.key}</td>
                <td>
                  <Cell cell={row.cells[0]} />
                </td>
              </tr>
            ))}
            {model.cutNote && (
              <tr>
                <td colSpan={2} className="data-table__cut">
                  {model.cutNote}{" "}
                  <button type="button" className="table-toggle" onClick={() => ctx?.showAllRows(model.location)}>
                    {model.moreLabel}
                  </button>
                </td>
              </tr>
            )}
          </tbody>
        </table>
      );
    case "records":
      if (model.virtual) return <VirtualRecords model={model} />;
      const weights = columnWeights(model.rows ?? [], model.columns.length);
      return (
        // Columns keep a minimum width; a nested table wider than its cell scrolls in it, the
        // document's own table with the whole view.
        <div className={model.depth > 0 ? "data-table__scroll" : undefined}>
          <table className="data-table data-table--records">
            <colgroup>
              <col className="data-table__index-col" />
              {model.columns.map((c, i) => (
                <col key={c} style={{ width: `calc(var(--table-min-col) * ${weights[i]})` }} />
              ))}
            </colgroup>
            <thead>
              <tr>
                <th className="data-table__index">#</th>
                {model.columns.map((c) => (
                  <th key={c} title={c}>
                    {c}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {(model.rows ?? []).map((row) => (
                <tr key={row.key}>
                  <td className="data-table__index">{row.key}</td>
                  {row.cells.map((cell, i) => (
                    <td key={model.columns[i]}>
                      <Cell cell={cell} />
                    </td>
                  ))}
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      );
  }
}
