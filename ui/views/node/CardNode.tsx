import { Handle, Position, type Node, type NodeProps } from "@xyflow/react";
import { memo } from "react";

import type { CardSlot, NodeCard, ObjectCard, TableCard } from "../../bridge/viewModels";

export type CardNodeData = { card: NodeCard; highlighted: boolean };
export type CardFlowNode = Node<CardNodeData, "card">;

// Offsets of source handles from a card's top edge; they match the engine's card sizes.
const OBJECT_ROW = 28;
const TABLE_HEADER = 32;
const TABLE_ROW = 30;

const TRUNCATED_TIP = "Value truncated for this card. Open Text view for the full string.";

function Primitive({ slot }: { slot: Extract<CardSlot, { kind: "primitive" }> }) {
  return (
    <span className={`card-value card-value--${slot.valueType}`}>
      <span className="card-value__text">{slot.value}</span>
      {slot.truncated && (
        <span className="card-trunc" title={TRUNCATED_TIP}>
          trunc
        </span>
      )}
    </span>
  );
}

function Slot({ slot }: { slot: CardSlot }) {
  if (slot.kind === "empty") return <span className="card-empty">—</span>;
  if (slot.kind === "nested") return <span className="card-nested">{`{${slot.childCount}}`}</span>;
  return <Primitive slot={slot} />;
}

function sourceHandle(id: string, top: number) {
  return <Handle key={id} id={id} type="source" position={Position.Right} isConnectable={false} style={{ top }} />;
}

function ObjectBody({ card }: { card: ObjectCard }) {
  return (
    <>
      {card.rows.length === 0 && <div className="card-row card-row--empty">{"{ }"}</div>}
      {card.rows.map((row, i) => (
        <div key={i} className="card-row">
          {row.key !== "" && (
            <span className="card-key" title={row.key}>
              {row.label}
            </span>
          )}
          <Slot slot={row} />
        </div>
      ))}
      {card.rows.map((row, i) => (row.kind === "nested" ? sourceHandle(row.handleId, OBJECT_ROW * i + OBJECT_ROW / 2) : null))}
      {card.extraRows > 0 && <div className="card-footer">+{card.extraRows} fields omitted for readability</div>}
    </>
  );
}

function tableFooter(card: TableCard): string | null {
  const parts: string[] = [];
  if (card.extraRows > 0) parts.push(`+${card.extraRows} rows omitted for readability`);
  if (card.extraColumns > 0) parts.push(`+${card.extraColumns} columns omitted (showing key union, first ${card.columns.length})`);
  return parts.length === 0 ? null : parts.join(" · ");
}

function TableBody({ card }: { card: TableCard }) {
  const footer = tableFooter(card);
  return (
    <>
      <div className="card-table__row card-table__header">
        <span className="card-table__key" />
        {card.columns.map((column, c) => (
          <span key={c} className="card-table__cell" title={column}>
            {card.columnLabels[c]}
          </span>
        ))}
      </div>
      {card.tableRows.map((row, r) => (
        <div key={r} className="card-table__row">
          <span className="card-table__key" title={row.rowKey}>
            {row.rowLabel}
          </span>
          {row.cells.map((cell, c) => (
            <span key={c} className="card-table__cell">
              <Slot slot={cell} />
            </span>
          ))}
        </div>
      ))}
      {card.tableRows.flatMap((row, r) =>
        row.cells.map((cell, c) =>
          cell.kind === "nested" ? sourceHandle(cell.handleId, TABLE_HEADER + TABLE_ROW * r + TABLE_ROW / 2 + 4 * c) : null,
        ),
      )}
      {footer !== null && <div className="card-footer">{footer}</div>}
    </>
  );
}

/** One card of the node view: an object's members or a table of records. */
export const CardNode = memo(function CardNode({ data }: NodeProps<CardFlowNode>) {
  const { card, highlighted } = data;
  return (
    <div
      className={`card card--${card.kind}${highlighted ? " card--highlighted" : ""}`}
      style={{ width: card.width }}
      data-card-id={card.id}
      aria-label={`Card ${card.path}`}
    >
      <Handle type="target" position={Position.Left} isConnectable={false} />
      {card.kind === "object" ? <ObjectBody card={card} /> : <TableBody card={card} />}
    </div>
  );
});
