import { ChevronRight } from "lucide-react";
import { useContext, useLayoutEffect, useRef, useState } from "react";

import type { ContainerCell, PrimitiveCell, TableCell } from "../../bridge/views";
import { useProgramRules } from "../../state/useProgramRules";
import { TableContext } from "./tableContext";
import { TableNode } from "./TableNode";
import { useNestedTable } from "./useTableModel";

// Whether the two-line clamp hides part of the text: a long string in a wide cell may still
// show whole, and then it carries no badge.
function useClampCuts(text: React.RefObject<HTMLElement | null>, open: boolean): boolean {
  const [cut, setCut] = useState(false);
  useLayoutEffect(() => {
    const element = text.current;
    if (element === null || open) return;
    const measure = () => setCut(element.scrollHeight > element.clientHeight + 1);
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, [text, open]);
  return cut;
}

// A primitive's value text; a long string is a focusable control clamped to two lines that
// opens while it has the focus.
export function PrimitiveText({ cell }: { cell: PrimitiveCell }) {
  const [open, setOpen] = useState(false);
  const text = useRef<HTMLSpanElement>(null);
  const cut = useClampCuts(text, open);
  const clampLength = useProgramRules().tableClampLength;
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
      <span ref={text} className="table-value__text">
        {cell.text}
      </span>
      {!open && cut && (
        <span className="table-badge" title={`Full string is ${cell.length} characters. Clamped to ${clampLength} characters for readability.`}>
          {`truncated · ${cell.length} chars`}
        </span>
      )}
    </span>
  );
}

export function ClosedRecords({ location, label }: { location: string; label: string }) {
  const ctx = useContext(TableContext);
  return (
    <button type="button" className="table-toggle" aria-expanded={false} onClick={() => ctx?.showAllRows(location)}>
      <ChevronRight size={12} />
      {label}
    </button>
  );
}

function ContainerToggle({ cell }: { cell: ContainerCell }) {
  const ctx = useContext(TableContext);
  const table = useNestedTable(cell);
  // A long record list deep down is one closed "[n rows]" toggle, standing in for the cell's own.
  if (table?.kind === "closedRecords") return <ClosedRecords location={table.location} label={table.label} />;
  const count = cell.isArray ? `[${cell.childCount}]` : `{${cell.childCount}}`;
  return (
    <div className="table-nested">
      <button type="button" className="table-toggle" aria-expanded={cell.open} onClick={() => ctx?.setOpen(cell.location, !cell.open)}>
        <ChevronRight size={12} className={cell.open ? "table-toggle__chevron--open" : ""} />
        {count}
      </button>
      {table !== null && <TableNode model={table} />}
    </div>
  );
}

export function Cell({ cell }: { cell: TableCell }) {
  if (cell.kind === "empty") return <span className="table-missing">—</span>;
  if (cell.kind === "primitive") return <PrimitiveText cell={cell} />;
  return <ContainerToggle cell={cell} />;
}
