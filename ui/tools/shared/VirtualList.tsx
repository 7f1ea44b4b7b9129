import { useVirtualizer } from "@tanstack/react-virtual";
import { useEffect, useRef, type ReactNode } from "react";

interface Props {
  count: number;
  className: string;
  fontFamily?: string;
  render: (index: number) => ReactNode;
  onRange?: (first: number, last: number) => void; // the rows drawn, as they change
}

// A scrolling list of cards of varying height; only those in sight are drawn, so a list
// of many thousands stays cheap.
export function VirtualList({ count, className, fontFamily, render, onRange }: Props) {
  const scroller = useRef<HTMLDivElement>(null);
  const rows = useVirtualizer({ count, getScrollElement: () => scroller.current, estimateSize: () => 52, overscan: 8 });
  const drawn = rows.getVirtualItems();
  const first = drawn[0]?.index ?? 0;
  const last = drawn[drawn.length - 1]?.index ?? -1;
  useEffect(() => {
    if (last >= first) onRange?.(first, last);
  }, [first, last, onRange]);
  return (
    <div className={`virtual-list ${className}`} ref={scroller} style={{ fontFamily }}>
      <div style={{ height: rows.getTotalSize(), position: "relative" }}>
        {drawn.map((row) => (
          <div key={row.key} data-index={row.index} ref={rows.measureElement} className="virtual-list__row" style={{ transform: `translateY(${row.start}px)` }}>
            {render(row.index)}
          </div>
        ))}
      </div>
    </div>
  );
}
