import type { MoreRow } from "../../bridge/views";

interface MoreRowViewProps {
  row: MoreRow;
  index: number;
  top: number;
  onShow(row: MoreRow): void;
  onKeyDown(index: number, event: React.KeyboardEvent): void;
}

// Stands for the children a capped list leaves out; activating it lists the next batch.
export function MoreRowView({ row, index, top, onShow, onKeyDown }: MoreRowViewProps) {
  return (
    <div
      role="treeitem"
      aria-level={row.level + 1}
      aria-selected={false}
      data-index={index}
      data-more={row.path}
      tabIndex={-1}
      className="tree-row tree-row--more"
      style={{ transform: `translateY(${top}px)`, paddingLeft: row.level * 16 + 4 }}
      onClick={() => onShow(row)}
      onKeyDown={(event) => {
        if (event.key === "Enter" || event.key === " ") {
          event.preventDefault();
          onShow(row);
        } else {
          onKeyDown(index, event);
        }
      }}
    >
      <span className="tree-row__glyph" aria-hidden="true">
        …
      </span>
      <span className="tree-row__more">{`${row.moreCount.toLocaleString()} more`}</span>
    </div>
  );
}
