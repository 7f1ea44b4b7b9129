import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";

const SPLIT_KEY = "json-viewer-dual-split";
const STEP = 0.02;

export function clampSplit(ratio: number): number {
  return Math.min(0.8, Math.max(0.2, ratio));
}

function readSplit(): number {
  try {
    const stored = Number.parseFloat(localStorage.getItem(SPLIT_KEY) ?? "");
    return Number.isFinite(stored) ? clampSplit(stored) : 0.5;
  } catch {
    return 0.5;
  }
}

function storeSplit(ratio: number): void {
  try {
    localStorage.setItem(SPLIT_KEY, String(ratio));
  } catch {
    // a refused write is ignored
  }
}

// The editor beside a view, with a 6 px divider that drags or steps with the arrow keys.
export function DualPanes({ narrow, editor, view }: { narrow: boolean; editor: ReactNode; view: ReactNode }) {
  const grid = useRef<HTMLDivElement>(null);
  const [split, setSplit] = useState(readSplit);
  const [dragging, setDragging] = useState(false);
  const latest = useRef(split);
  latest.current = split;

  useEffect(() => {
    if (!dragging) return undefined;
    const move = (event: PointerEvent) => {
      const box = grid.current?.getBoundingClientRect();
      if (box === undefined || box.width === 0 || box.height === 0) return;
      latest.current = clampSplit(narrow ? (event.clientY - box.top) / box.height : (event.clientX - box.left) / box.width);
      setSplit(latest.current);
    };
    const end = () => {
      setDragging(false);
      storeSplit(latest.current);
    };
    // Until release the whole page shows the resize pointer and selects no text.
    const dragClass = narrow ? "dual-panes-drag--rows" : "dual-panes-drag--columns";
    document.documentElement.classList.add(dragClass);
    window.addEventListener("pointermove", move);
    window.addEventListener("pointerup", end);
    window.addEventListener("pointercancel", end);
    return () => {
      document.documentElement.classList.remove(dragClass);
      window.removeEventListener("pointermove", move);
      window.removeEventListener("pointerup", end);
      window.removeEventListener("pointercancel", end);
    };
  }, [dragging, narrow]);

  const step = useCallback((event: React.KeyboardEvent) => {
    const delta = event.key === "ArrowRight" || event.key === "ArrowDown" ? STEP : event.key === "ArrowLeft" || event.key === "ArrowUp" ? -STEP : 0;
    if (delta === 0) return;
    event.preventDefault();
    latest.current = clampSplit(latest.current + delta);
    setSplit(latest.current);
    storeSplit(latest.current);
  }, []);

  const tracks = `${split}fr 6px ${1 - split}fr`;
  return (
    <div
      ref={grid}
      className={`dual-panes${narrow ? " dual-panes--narrow" : ""}`}
      style={narrow ? { gridTemplateRows: tracks } : { gridTemplateColumns: tracks }}
    >
      <div className="dual-panes__editor">{editor}</div>
      <div
        className="dual-panes__divider"
        role="separator"
        tabIndex={0}
        aria-label="Resize panes"
        aria-orientation={narrow ? "horizontal" : "vertical"}
        title="Drag to resize panes"
        style={{ cursor: narrow ? "row-resize" : "col-resize" }}
        onPointerDown={(event) => {
          event.preventDefault();
          setDragging(true);
        }}
        onKeyDown={step}
      />
      <div className="dual-panes__view">{view}</div>
    </div>
  );
}
