import { useEffect, useRef, useState } from "react";

import { failureText } from "../../bridge/bridgeError";
import { buildGraph, type GraphModel, type GraphNode } from "../../bridge/viewModels";
import { useEditorPreferences } from "../../shell/useEditorPreferences";
import { useProgramRules } from "../../state/useProgramRules";
import { GraphCanvas, type GraphControls } from "./GraphCanvas";
import { cutNote } from "./cutNote";
import { DepthControl, GalaxyNote, InfoCard, Legend, StatsPanel, ZoomButtons } from "./GraphOverlays";
import { warmRaster } from "./raster";
import "./graph.css";

const ZOOM_STEP = 1.3;
const INITIAL_SIZE = { width: 800, height: 600 };

type Loaded = { state: "loading" } | { state: "ready"; model: GraphModel } | { state: "failed"; message: string };

// A document that is the single value null counts as no document.
function isNullDocument(model: GraphModel): boolean {
  return model.nodes.length === 1 && model.nodes[0].value === null;
}

function useAreaSize(area: React.RefObject<HTMLDivElement | null>) {
  const [size, setSize] = useState(INITIAL_SIZE);
  useEffect(() => {
    const element = area.current;
    if (element === null) return;
    const measure = () => {
      const { width, height } = element.getBoundingClientRect();
      if (width > 0 && height > 0) setSize({ width: Math.floor(width), height: Math.floor(height) });
    };
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, [area]);
  return size;
}

/** The document as a force-directed graph on a dark canvas, down to a chosen depth. */
export function GraphView({ handle }: { handle: number | null }) {
  const { fontFamily } = useEditorPreferences();
  const initialDepth = useProgramRules().graphDepth.initial;
  const [depth, setDepth] = useState(initialDepth);
  const [loaded, setLoaded] = useState<Loaded>({ state: "loading" });
  const [hovered, setHovered] = useState<GraphNode | null>(null);
  const [selected, setSelected] = useState<GraphNode | null>(null);
  const [statsShown, setStatsShown] = useState(false);
  // Whether the current graph's first positions are drawn.
  const [placed, setPlaced] = useState(false);
  const [layoutFailure, setLayoutFailure] = useState<string | null>(null);
  const area = useRef<HTMLDivElement>(null);
  const controls = useRef<GraphControls>(null);
  const size = useAreaSize(area);

  useEffect(() => {
    if (handle === null) return;
    let current = true;
    performance.mark("graph:request");
    const warming = window.setTimeout(warmRaster, 0);
    buildGraph(handle, depth).then(
      (model) => {
        performance.mark("graph:answer");
        if (!current) return;
        setLoaded({ state: "ready", model });
        setPlaced(false);
        setLayoutFailure(null);
        setHovered(null);
        setSelected(null);
      },
      (failure: unknown) => current && setLoaded({ state: "failed", message: failureText(failure) }),
    );
    return () => {
      current = false;
      window.clearTimeout(warming);
    };
  }, [handle, depth]);

  if (handle === null || (loaded.state === "ready" && isNullDocument(loaded.model))) {
    return (
      <div className="graph-view" aria-label="Graph view">
        <GalaxyNote title="No Data in the Galaxy" text="Paste or import JSON to visualize it as a graph" />
      </div>
    );
  }

  const model = loaded.state === "ready" ? loaded.model : null;
  const shown = hovered ?? selected;
  return (
    <div className="graph-view" aria-label="Graph view" ref={area} data-node-count={model?.nodes.length ?? 0}>
      {model !== null && (
        <GraphCanvas
          ref={controls}
          model={model}
          fontFamily={fontFamily}
          width={size.width}
          height={size.height}
          hoveredId={hovered?.id ?? null}
          selectedId={selected?.id ?? null}
          onHover={setHovered}
          onSelect={setSelected}
          onPlaced={() => setPlaced(true)}
          onLayoutFailure={setLayoutFailure}
        />
      )}
      {(loaded.state === "loading" || !placed) && layoutFailure === null && (
        <div className="graph-loading" role="status">
          Loading Galaxy...
        </div>
      )}
      {(loaded.state === "failed" || layoutFailure !== null) && (
        <div className="graph-loading" role="alert">
          {loaded.state === "failed" ? loaded.message : layoutFailure}
        </div>
      )}
      <div className="graph-top-left">
        <DepthControl depth={depth} onChange={setDepth} />
        {model?.truncated && (
          <div className="graph-panel graph-note" role="status">
            {cutNote(model, depth)}
          </div>
        )}
        {shown !== null && <InfoCard node={shown} />}
      </div>
      <ZoomButtons
        statsShown={statsShown}
        onZoomIn={() => controls.current?.zoomBy(ZOOM_STEP)}
        onZoomOut={() => controls.current?.zoomBy(1 / ZOOM_STEP)}
        onFit={() => controls.current?.fit()}
        onToggleStats={() => setStatsShown((on) => !on)}
      />
      <Legend />
      {statsShown && model !== null && <StatsPanel nodes={model.nodes} stats={model.stats} onClose={() => setStatsShown(false)} />}
      {model !== null && model.nodes.length <= 1 && (
        <GalaxyNote
          veil
          title="JSON Galaxy Awaits"
          text="Your JSON data will transform into an interactive constellation of nodes. Switch to Text mode to paste your JSON, then return here to explore."
        />
      )}
    </div>
  );
}
