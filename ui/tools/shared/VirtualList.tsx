import { useVirtualizer } from "@tanstack/react-virtual";
import { useRef, type ReactNode } from "react";

// A scrolling list of cards of varying height; only those in sight are drawn, so a list
// of many thousands stays cheap.
export function VirtualList({ count, className, fontFamily, render }: { count: number; className: string; fontFamily?: string; render: (index: number) => ReactNode }) {
  const scroller = useRef<HTMLDivElement>(null);
  const rows = useVirtualizer({ count, getScrollElement: () => scroller.current, estimateSize: () => 52, overscan: 8 });
  return (
    <div className={`virtual-list ${className}`} ref={scroller} style={{ fontFamily }}>
      <div style={{ height: rows.getTotalSize(), position: "relative" }}>
        {rows.getVirtualItems().map((row) => (
          <div key={row.key} data-index={row.index} ref={rows.measureElement} className="virtual-list__row" style={{ transform: `translateY(${row.start}px)` }}>
            {render(row.index)}
          </div>
        ))}
      </div>
    </div>
  );
}
