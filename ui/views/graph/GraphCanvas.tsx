import ForceGraph from "force-graph";
import { forwardRef, useEffect, useImperativeHandle, useRef } from "react";

import type { GraphModel, GraphNode } from "../../bridge/viewModels";
import { GraphLayout } from "./graphLayout";
import { inView, LayeredPainter, type Bounds } from "./graphPainter";
import { automaticZoom, canvasFontFamily, HIT_RADIUS, paintHitArea, type PlacedLink, type PlacedNode } from "./graphStyle";

export interface GraphControls {
  zoomBy(factor: number): void;
  fit(): void;
}

interface GraphCanvasProps {
  model: GraphModel;
  fontFamily: string;
  width: number;
  height: number;
  hoveredId: string | null;
  selectedId: string | null;
  onHover(node: GraphNode | null): void;
  onSelect(node: GraphNode | null): void;
  onPlaced(): void; // the graph's first positions are drawn
  onLayoutFailure(message: string): void;
}

const ZOOM_MS = 300;
const FIT_MS = 400;
const FIT_MARGIN = 50;
const CENTRED_ZOOM = 2;
const PARTICLE_SPEED = 0.005; // of a link's length per frame

// The canvas's area in graph units, from the transform the renderer set for this frame.
function visibleBounds(ctx: CanvasRenderingContext2D): Bounds {
  const { a, d, e, f } = ctx.getTransform();
  return { left: -e / a, top: -f / d, right: (ctx.canvas.width - e) / a, bottom: (ctx.canvas.height - f) / d };
}

function engineNode(node: PlacedNode): GraphNode {
  const { id, name, type, value, path, depth, childCount } = node;
  return { id, name, type, value, path, depth, childCount };
}

// The force-directed canvas. One renderer lives as long as the view; new graphs replace its
// data, and the drawing callbacks read hover, selection and font from refs, so they never
// need the renderer rebuilt.
export const GraphCanvas = forwardRef<GraphControls, GraphCanvasProps>(function GraphCanvas(props, ref) {
  const { model, fontFamily, width, height, hoveredId, selectedId, onHover, onSelect, onPlaced, onLayoutFailure } = props;
  const holder = useRef<HTMLDivElement>(null);
  const graph = useRef<ForceGraph<PlacedNode, PlacedLink> | null>(null);
  const emphasis = useRef({ hovered: hoveredId, selected: selectedId });
  emphasis.current = { hovered: hoveredId, selected: selectedId };
  const font = useRef(canvasFontFamily(fontFamily));
  const callbacks = useRef({ onHover, onSelect });
  callbacks.current = { onHover, onSelect };
  // Set by any zoom the user asks for; a new graph then keeps the user's zoom.
  const userZoomed = useRef(false);
  // The first frame of each graph leaves a performance mark, which the benchmark reads.
  const firstFrameDrawn = useRef(true);
  const layout = useRef<GraphLayout | null>(null);
  const view = useRef<Bounds>({ left: 0, top: 0, right: 0, bottom: 0 });
  const frames = useRef(0);
  const graphSerial = useRef(0);
  const placedLinks = useRef<PlacedLink[]>([]);
  const viewMoving = useRef(false);
  const nodesById = useRef(new Map<string, PlacedNode>());
  const events = useRef({ onPlaced, onLayoutFailure });
  events.current = { onPlaced, onLayoutFailure };

  useEffect(() => {
    font.current = canvasFontFamily(fontFamily);
  }, [fontFamily]);

  useEffect(() => {
    const element = holder.current;
    if (element === null) return;
    // The renderer keeps its canvas, zoom, drag and hit testing; the layout runs in a worker
    // and a LayeredPainter draws each frame, so its own simulation and drawing are off.
    const painter = new LayeredPainter();
    let drawingFrame = false; // between the renderer's frame callbacks
    const fg = new ForceGraph<PlacedNode, PlacedLink>(element)
      .backgroundColor("rgba(0, 0, 0, 0)")
      .nodeId("id")
      .nodeLabel(() => "")
      // The nodes are hidden from the renderer's own drawing, which would visit each one on
      // every frame to draw nothing, but not from its painting of the hit areas.
      .nodeVisibility(() => !drawingFrame)
      // The hit areas are painted anew every 800 ms; while the view pans or zooms nothing can
      // be hovered, so they wait until it rests (tens of thousands of them cost a frame).
      .nodePointerAreaPaint((node, colour, ctx, k) => {
        if (!viewMoving.current && node.x !== undefined && node.y !== undefined && inView(view.current, node.x, node.y, HIT_RADIUS + 1 / k)) paintHitArea(node, colour, ctx, k);
      })
      .warmupTicks(0)
      .cooldownTicks(0)
      .autoPauseRedraw(false) // the particles move on every frame
      .minZoom(0.01)
      .maxZoom(1000)
      .onNodeHover((node) => callbacks.current.onHover(node === null ? null : engineNode(node)))
      .onNodeClick((node) => {
        userZoomed.current = true;
        callbacks.current.onSelect(engineNode(node));
        fg.centerAt(node.x, node.y, ZOOM_MS);
        fg.zoom(CENTRED_ZOOM, ZOOM_MS);
      })
      .onZoom(() => {
        viewMoving.current = true;
      })
      .onZoomEnd(() => {
        viewMoving.current = false;
      })
      .onNodeDrag((node) => layout.current?.drag(node))
      .onNodeDragEnd((node) => layout.current?.release(node))
      .onBackgroundClick(() => callbacks.current.onSelect(null))
      .onRenderFramePre((ctx) => {
        drawingFrame = true;
        layout.current?.frame();
        view.current = visibleBounds(ctx);
      })
      .onRenderFramePost((ctx, k) => {
        drawingFrame = false;
        const { nodes } = fg.graphData();
        const links = placedLinks.current;
        if (nodes.length === 0) return;
        const { hovered, selected } = emphasis.current;
        const still = `${graphSerial.current}|${layout.current?.version}|${font.current}`;
        painter.paint(ctx, {
          nodes,
          links,
          k,
          view: view.current,
          fontFamily: font.current,
          emphasised: [...new Set([hovered, selected])].flatMap((id) => nodesById.current.get(id ?? "") ?? []),
          particlePhase: (frames.current++ * PARTICLE_SPEED) % 1,
        }, still, performance.now());
        if (!firstFrameDrawn.current) performance.mark("graph:first-frame");
        firstFrameDrawn.current = true;
      });
    for (const force of ["link", "charge", "center"]) fg.d3Force(force, null);
    const onWheel = () => {
      userZoomed.current = true;
    };
    element.addEventListener("wheel", onWheel, { passive: true });
    graph.current = fg;
    return () => {
      element.removeEventListener("wheel", onWheel);
      layout.current?.dispose();
      layout.current = null;
      fg._destructor();
      graph.current = null;
    };
  }, []);

  useEffect(() => {
    graph.current?.width(width).height(height);
  }, [width, height]);

  useEffect(() => {
    // The nodes are this view's own (the bridge's answer for it), so the renderer and the
    // layout write their positions into them; links point at them.
    const { nodes } = model as { nodes: PlacedNode[] };
    const byId = new Map(nodes.map((node, i) => [node.id, i]));
    const pairs = new Uint32Array(model.links.length * 2);
    const links: PlacedLink[] = model.links.map((l, i) => {
      pairs[2 * i] = byId.get(l.source)!;
      pairs[2 * i + 1] = byId.get(l.target)!;
      return { source: nodes[pairs[2 * i]], target: nodes[pairs[2 * i + 1]], key: l.key };
    });
    performance.mark("graph:layout-start");
    const run = new GraphLayout(nodes, pairs, {
      onRest: () => performance.mark("graph:layout-at-rest"),
      onFailure: (message) => events.current.onLayoutFailure(message),
    });
    layout.current?.dispose();
    layout.current = run;
    performance.mark("graph:layout-seeded");
    const fg = graph.current;
    if (fg === null) return;
    firstFrameDrawn.current = false;
    ++graphSerial.current;
    nodesById.current = new Map(nodes.map((node) => [node.id, node]));
    placedLinks.current = links;
    // The links are drawn by the painter alone; the renderer needs the nodes for hit testing.
    fg.graphData({ nodes, links: [] });
    if (!userZoomed.current) fg.zoom(automaticZoom(nodes.length));
    events.current.onPlaced();
  }, [model]);

  useImperativeHandle(
    ref,
    () => ({
      zoomBy(factor) {
        const fg = graph.current;
        if (fg === null) return;
        userZoomed.current = true;
        fg.zoom(fg.zoom() * factor, ZOOM_MS);
      },
      fit() {
        userZoomed.current = true;
        graph.current?.zoomToFit(FIT_MS, FIT_MARGIN);
      },
    }),
    [],
  );

  return <div ref={holder} className="graph-view__canvas" data-testid="graph-canvas" />;
});
