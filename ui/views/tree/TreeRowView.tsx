import type { TreeRow } from "../../bridge/views";

export const ROW_HEIGHT = 28;

function badge(row: TreeRow): string {
  if (row.truncated) return "Max depth reached";
  return row.type === "array" ? `[${row.childCount}]` : `{${row.childCount}}`;
}

function glyph(row: TreeRow): string {
  if (!row.isComplex) return "";
  if (row.truncated) return "•";
  return row.isExpanded ? "▼" : "▶";
}

interface TreeRowViewProps {
  row: TreeRow;
  index: number;
  top: number;
  selected: boolean;
  onClick(row: TreeRow): void;
  onContextMenu(row: TreeRow, x: number, y: number): void;
  onKeyDown(row: TreeRow, index: number, event: React.KeyboardEvent): void;
}

// One row: glyph, key, and a badge for containers or the value text for primitives.
export function TreeRowView({ row, index, top, selected, onClick, onContextMenu, onKeyDown }: TreeRowViewProps) {
  return (
    <div
      role="treeitem"
      aria-level={row.level + 1}
      aria-selected={selected}
      aria-expanded={row.isComplex && !row.truncated ? row.isExpanded : undefined}
      data-index={index}
      data-path={row.path}
      tabIndex={selected ? 0 : -1}
      className={`tree-row${selected ? " tree-row--selected" : ""}${row.matchesSearch ? " tree-row--match" : ""}`}
      style={{ transform: `translateY(${top}px)`, paddingLeft: row.level * 16 + 4 }}
      onClick={() => onClick(row)}
      onContextMenu={(event) => {
        event.preventDefault();
        onContextMenu(row, event.clientX, event.clientY);
      }}
      onKeyDown={(event) => onKeyDown(row, index, event)}
    >
      <span className="tree-row__glyph" aria-hidden="true">
        {glyph(row)}
      </span>
      <span className="tree-row__key">{row.isComplex ? row.keyName : `${row.keyName}:`}</span>
      {row.isComplex ? (
        <span className={`tree-row__badge${row.truncated ? " tree-row__badge--cap" : ""}`}>{badge(row)}</span>
      ) : (
        <span className={`tree-row__value tree-value--${row.type}`}>{row.text}</span>
      )}
    </div>
  );
}
