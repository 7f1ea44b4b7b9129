import ForceGraph from "force-graph";
import { forwardRef, useEffect, useImperativeHandle, useRef } from "react";

import type { GraphModel, GraphNode } from "../../bridge/viewModels";
import { automaticZoom, canvasFontFamily, drawLink, drawNode, paintHitArea, type PlacedLink, type PlacedNode } from "./graphStyle";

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
}

const ZOOM_MS = 300;
const FIT_MS = 400;
const FIT_MARGIN = 50;
const CENTRED_ZOOM = 2;

function engineNode(node: PlacedNode): GraphNode {
  const { id, name, type, value, path, depth, childCount } = node;
  return { id, name, type, value, path, depth, childCount };
}

// The force-directed canvas. One renderer lives as long as the view; new graphs replace its
// data, and the drawing callbacks read hover, selection and font from refs, so they never
// need the renderer rebuilt.
export const GraphCanvas = forwardRef<GraphControls, GraphCanvasProps>(function GraphCanvas(props, ref) {
  const { model, fontFamily, width, height, hoveredId, selectedId, onHover, onSelect } = props;
  const holder = useRef<HTMLDivElement>(null);
  const graph = useRef<ForceGraph<PlacedNode, PlacedLink> | null>(null);
  const emphasis = useRef({ hovered: hoveredId, selected: selectedId });
  emphasis.current = { hovered: hoveredId, selected: selectedId };
  const font = useRef(canvasFontFamily(fontFamily));
  const callbacks = useRef({ onHover, onSelect });
  callbacks.current = { onHover, onSelect };
  // Set by any zoom the user asks for; a new graph then keeps the user's zoom.
  const userZoomed = useRef(false);

  useEffect(() => {
    font.current = canvasFontFamily(fontFamily);
  }, [fontFamily]);

  useEffect(() => {
    const element = holder.current;
    if (element === null) return;
    const isEmphasised = (node: PlacedNode) => node.id === emphasis.current.hovered || node.id === emphasis.current.selected;
    const fg = new ForceGraph<PlacedNode, PlacedLink>(element)
      .backgroundColor("rgba(0, 0, 0, 0)")
      .nodeId("id")
      .nodeLabel(() => "")
      .nodeCanvasObject((node, ctx, k) => drawNode(ctx, node, k, font.current, isEmphasised(node)))
      .nodePointerAreaPaint(paintHitArea)
      .linkCanvasObjectMode(() => "replace")
      .linkCanvasObject((link, ctx, k) => drawLink(ctx, link, k))
      .linkDirectionalParticles(2)
      .linkDirectionalParticleWidth(2)
      .linkDirectionalParticleSpeed(0.005)
      .linkDirectionalParticleColor(() => "rgba(255, 255, 255, 0.4)")
      .d3VelocityDecay(0.3)
      .d3AlphaDecay(0.02)
      .warmupTicks(100)
      .cooldownTicks(100)
      .cooldownTime(15000)
      .minZoom(0.01)
      .maxZoom(1000)
      .onNodeHover((node) => callbacks.current.onHover(node === null ? null : engineNode(node)))
      .onNodeClick((node) => {
        userZoomed.current = true;
        callbacks.current.onSelect(engineNode(node));
        fg.centerAt(node.x, node.y, ZOOM_MS);
        fg.zoom(CENTRED_ZOOM, ZOOM_MS);
      })
      .onBackgroundClick(() => callbacks.current.onSelect(null));
    fg.d3Force("link")?.distance(30).iterations(1);
    fg.d3Force("charge")?.strength(-30).theta(0.9);
    fg.d3Force("center")?.x(0).y(0);
    const onWheel = () => {
      userZoomed.current = true;
    };
    element.addEventListener("wheel", onWheel, { passive: true });
    graph.current = fg;
    return () => {
      element.removeEventListener("wheel", onWheel);
      fg._destructor();
      graph.current = null;
    };
  }, []);

  useEffect(() => {
    graph.current?.width(width).height(height);
  }, [width, height]);

  useEffect(() => {
    const fg = graph.current;
    if (fg === null) return;
    // The renderer writes positions into what it is given, so it gets copies.
    fg.graphData({ nodes: model.nodes.map((n) => ({ ...n })), links: model.links.map((l) => ({ ...l })) });
    if (!userZoomed.current) fg.zoom(automaticZoom(model.nodes.length));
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
