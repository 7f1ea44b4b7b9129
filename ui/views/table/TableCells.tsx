import { ChevronRight } from "lucide-react";
import { useContext, useState } from "react";

import type { ContainerCell, PrimitiveCell, TableCell } from "../../bridge/views";
import { TableContext } from "./tableContext";
import { NestedTable, TableNode } from "./TableNode";

// A primitive's value text; a long string is a focusable control clamped to two lines that
// opens while it has the focus.
export function PrimitiveText({ cell }: { cell: PrimitiveCell }) {
  const [open, setOpen] = useState(false);
  if (!cell.clamped) return <span className={`table-value tree-value--${cell.type}`}>{cell.text}</span>;
  const raw = cell.text.slice(1, -1);
  return (
    <span
      role="button"
      tabIndex={0}
      className={`table-value table-value--long tree-value--string${open ? " table-value--open" : ""}`}
      title={raw}
      aria-label={open ? "Hide full value" : "Show full value"}
      onFocus={() => setOpen(true)}
      onBlur={() => setOpen(false)}
      onMouseDown={(event) => {
        // A click on the focused control toggles it; the first click only focuses.
        if (document.activeElement === event.currentTarget) {
          event.preventDefault();
          setOpen((o) => !o);
        }
      }}
    >
      <span className="table-value__text">{cell.text}</span>
      {!open && (
        <span className="table-badge" title={`Full string is ${cell.length} characters. Clamped to 48 characters for readability.`}>
          {`truncated · ${cell.length} chars`}
        </span>
      )}
    </span>
  );
}

function ContainerToggle({ cell }: { cell: ContainerCell }) {
  const ctx = useContext(TableContext);
  const count = cell.isArray ? `[${cell.childCount}]` : `{${cell.childCount}}`;
  return (
    <div className="table-nested">
      <button
        type="button"
        className="table-toggle"
        aria-expanded={cell.open}
        onClick={() => ctx?.setOpen(cell.location, !cell.open)}
      >
        <ChevronRight size={12} className={cell.open ? "table-toggle__chevron--open" : ""} />
        {count}
      </button>
      {cell.open && (cell.table ? <TableNode model={cell.table} /> : <NestedTable at={cell.at} plain={cell.location} depth={cell.depth + 1} />)}
    </div>
  );
}

export function Cell({ cell }: { cell: TableCell }) {
  if (cell.kind === "empty") return <span className="table-missing">—</span>;
  if (cell.kind === "primitive") return <PrimitiveText cell={cell} />;
  return <ContainerToggle cell={cell} />;
}
