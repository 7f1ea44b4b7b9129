import { useContext, useEffect, useState } from "react";

import { tableModel, type TableModel } from "../../bridge/views";
import { TableContext } from "./tableContext";
import { Cell, PrimitiveText } from "./TableCells";
import { VirtualRecords } from "./VirtualRecords";

// Asks for a table the enclosing answer left out (deep nesting, or a virtualised table).
export function NestedTable({ at, plain, depth }: { at: string; plain: string; depth: number }) {
  const ctx = useContext(TableContext);
  const [model, setModel] = useState<TableModel | null>(null);
  useEffect(() => {
    if (ctx === null) return;
    let current = true;
    void tableModel({ handle: ctx.handle, at, plain, depth, open: ctx.open, showAll: ctx.showAll, start: 0, count: 0 }).then(
      (answer) => current && setModel(answer),
      () => undefined,
    );
    return () => {
      current = false;
    };
  }, [ctx, at, plain, depth]);
  return model ? <TableNode model={model} /> : null;
}

export function TableNode({ model }: { model: TableModel }) {
  const ctx = useContext(TableContext);
  switch (model.kind) {
    case "primitive":
      return <PrimitiveText cell={model.cell} />;
    case "closedRecords":
      return (
        <button type="button" className="table-toggle" onClick={() => ctx?.showAllRows(model.location)}>
          {model.label}
        </button>
      );
    case "members":
      return (
        <table className="data-table data-table--members">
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
                  <td className="data-table__key">{row.key}</td>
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
      return (
        <table className="data-table data-table--records">
          <colgroup>
            <col className="data-table__index-col" />
            {model.columns.map((c) => (
              <col key={c} />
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
      );
  }
}
