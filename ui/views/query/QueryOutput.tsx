import { useVirtualizer } from "@tanstack/react-virtual";
import { useMemo, useRef } from "react";

import { gutterWidth, OUTPUT_LINE_HEIGHT, outputLines } from "./outputLines";

// The output as numbered lines; only the lines in sight are in the page, so a large
// result scrolls as smoothly as a small one.
export function QueryOutput({ output }: { output: string }) {
  const lines = useMemo(() => outputLines(output), [output]);
  const scroller = useRef<HTMLDivElement>(null);
  const rows = useVirtualizer({
    count: lines.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => OUTPUT_LINE_HEIGHT,
    overscan: 20,
  });
  const gutter = gutterWidth(lines.length);
  return (
    <div ref={scroller} className="query__output" aria-label="Query output" role="region">
      <div className="query__lines" style={{ height: rows.getTotalSize() }}>
        {rows.getVirtualItems().map((row) => (
          <div
            key={row.key}
            ref={rows.measureElement}
            data-index={row.index}
            className="query__line"
            style={{ transform: `translateY(${row.start}px)` }}
          >
            <span className="query__gutter" style={{ width: gutter }}>
              {row.index + 1}
            </span>
            <span className="query__code">{lines[row.index] === "" ? " " : lines[row.index]}</span>
          </div>
        ))}
      </div>
    </div>
  );
}
