import { ChevronDown, ChevronUp, GripHorizontal } from "lucide-react";
import { useEffect, useRef, useState, type ReactNode } from "react";

import { resizedHeight, PANEL_START_HEIGHT, PANEL_HEADER_HEIGHT } from "./panelHeight";

interface Props {
  title: string;
  className?: string;
  children: (listHeight: number) => ReactNode;
}

// A list under the editors that the user resizes by dragging its header up or down and
// collapses with its button.
export function ResizablePanel({ title, className = "", children }: Props) {
  const [expanded, setExpanded] = useState(true);
  const [height, setHeight] = useState(PANEL_START_HEIGHT);
  const [dragging, setDragging] = useState(false);
  const start = useRef({ y: 0, height: 0 });

  useEffect(() => {
    if (!dragging) return undefined;
    const move = (event: MouseEvent) => setHeight(resizedHeight(start.current.height, start.current.y, event.clientY));
    const stop = () => setDragging(false);
    document.body.classList.add("tool-panel-dragging");
    window.addEventListener("mousemove", move);
    window.addEventListener("mouseup", stop);
    return () => {
      document.body.classList.remove("tool-panel-dragging");
      window.removeEventListener("mousemove", move);
      window.removeEventListener("mouseup", stop);
    };
  }, [dragging]);

  const listHeight = expanded ? height - PANEL_HEADER_HEIGHT : 0;
  return (
    <section className={`tool-panel ${className}`} aria-label={title}>
      <div
        className={`tool-panel__header${expanded ? " is-draggable" : ""}`}
        onMouseDown={(event) => {
          if (!expanded || event.button !== 0 || (event.target as Element).closest(".tool-panel__collapse") !== null) return;
          event.preventDefault();
          start.current = { y: event.clientY, height };
          setDragging(true);
        }}
      >
        <button type="button" className="tool-panel__collapse" title={expanded ? "Collapse" : "Expand"} aria-label={expanded ? "Collapse" : "Expand"}
          aria-expanded={expanded} onClick={() => setExpanded((open) => !open)}>
          {expanded ? <ChevronDown size={16} aria-hidden /> : <ChevronUp size={16} aria-hidden />}
        </button>
        <span className="tool-panel__title">{title}</span>
        <span className="tool-panel__hint">(Drag Up or Down to resize)</span>
        <GripHorizontal className="tool-panel__grip" size={16} aria-hidden />
      </div>
      <div className={`tool-panel__list${dragging ? "" : " is-animated"}`} style={{ height: listHeight }}>
        {children(listHeight)}
      </div>
    </section>
  );
}
