// Draws a whole graph in one pass per frame, so 50,000 nodes stay drawable: only what lies in
// the view is drawn, the discs and lines by the software rasteriser (raster.ts) into two
// layers, the labels over them by the canvas. Hovered and selected nodes are drawn last, in
// full, by drawNode.
import type { GraphNodeType } from "../../bridge/viewModels";
import { freeLabels } from "./labelPlacement";
import { drawNode, linkWidth, nodeRadius, labelSize, TYPE_COLOURS, TYPE_ORDER, withAlpha, type PlacedLink, type PlacedNode } from "./graphStyle";
import { parseColour, Raster, type Rgba } from "./raster";

export interface Bounds {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface Scene {
  nodes: readonly PlacedNode[];
  links: readonly PlacedLink[];
  k: number;
  view: Bounds; // the visible area in graph units
  fontFamily: string;
  emphasised: readonly PlacedNode[]; // the hovered and selected nodes, drawn over the rest
  particlePhase: number; // how far the first particle of every link has travelled, 0 to 1
}

const MIN_PARTICLE_PX = 1;
const ROUND_PARTICLE_PX = 4;

const fills = Object.fromEntries(TYPE_ORDER.map((type) => [type, parseColour(TYPE_COLOURS[type].fill)])) as Record<GraphNodeType, Rgba>;
const glows = Object.fromEntries(TYPE_ORDER.map((type) => [type, parseColour(TYPE_COLOURS[type].glow)])) as Record<GraphNodeType, Rgba>;
const linkEnds = Object.fromEntries(TYPE_ORDER.map((type) => [type, parseColour(withAlpha(TYPE_COLOURS[type].fill, 0.5))])) as Record<GraphNodeType, Rgba>;
const HIGHLIGHT = parseColour("rgba(255, 255, 255, 0.3)");

function placed(node: PlacedNode | string): node is PlacedNode & { x: number; y: number } {
  return typeof node !== "string" && Number.isFinite(node.x) && Number.isFinite(node.y);
}

export function inView(view: Bounds, x: number, y: number, margin: number): boolean {
  return x + margin >= view.left && x - margin <= view.right && y + margin >= view.top && y - margin <= view.bottom;
}

function segmentInView(view: Bounds, x1: number, y1: number, x2: number, y2: number): boolean {
  return Math.max(x1, x2) >= view.left && Math.min(x1, x2) <= view.right && Math.max(y1, y2) >= view.top && Math.min(y1, y2) <= view.bottom;
}

type PlacedPair = { link: PlacedLink; source: PlacedNode & { x: number; y: number }; target: PlacedNode & { x: number; y: number } };

function visibleLinks(scene: Scene): PlacedPair[] {
  const shown: PlacedPair[] = [];
  for (const link of scene.links) {
    const { source, target } = link;
    if (!placed(source) || !placed(target)) continue;
    if (segmentInView(scene.view, source.x, source.y, target.x, target.y)) shown.push({ link, source, target });
  }
  return shown;
}

// Links as lines whose colour runs from the parent's fill to the child's, both at half opacity.
function paintLinks(raster: Raster, links: PlacedPair[], k: number, view: DOMMatrix): void {
  const width = linkWidth(k) * view.a;
  for (const { source, target } of links) {
    const [x0, y0] = onScreen(view, source.x, source.y);
    const [x1, y1] = onScreen(view, target.x, target.y);
    raster.line(x0, y0, x1, y1, width, linkEnds[source.type], linkEnds[target.type]);
  }
}

function onScreen(view: DOMMatrix, x: number, y: number): [number, number] {
  return [view.a * x + view.c * y + view.e, view.b * x + view.d * y + view.f];
}

// Two particles per link, half a link apart, 2 units wide, all in one fill. Particles under
// a pixel wide are not drawn: they would not show, and with tens of thousands of links in
// view they would cost most of each frame.
function paintParticles(ctx: CanvasRenderingContext2D, links: PlacedPair[], k: number, phase: number): void {
  const radius = 1 / Math.sqrt(k);
  if (2 * radius * k < MIN_PARTICLE_PX) return;
  const round = 2 * radius * k >= ROUND_PARTICLE_PX;
  const path = new Path2D();
  const add = (x: number, y: number) => {
    if (round) {
      path.moveTo(x + radius, y);
      path.arc(x, y, radius, 0, 2 * Math.PI);
    } else path.rect(x - radius, y - radius, 2 * radius, 2 * radius);
  };
  const second = (phase + 0.5) % 1;
  for (const { source, target } of links) {
    const dx = target.x - source.x;
    const dy = target.y - source.y;
    add(source.x + dx * phase, source.y + dy * phase);
    add(source.x + dx * second, source.y + dy * second);
  }
  ctx.fillStyle = "rgba(255, 255, 255, 0.4)";
  ctx.fill(path);
}

// Glows first, then the cores, then their highlights, as drawNode draws one node.
function paintNodes(raster: Raster, nodes: (PlacedNode & { x: number; y: number })[], k: number, view: DOMMatrix): void {
  const scale = view.a;
  for (const node of nodes) {
    const [x, y] = onScreen(view, node.x, node.y);
    raster.disc(x, y, 1.8 * nodeRadius(node, k) * scale, glows[node.type], true);
  }
  for (const node of nodes) {
    const [x, y] = onScreen(view, node.x, node.y);
    raster.disc(x, y, nodeRadius(node, k) * scale, fills[node.type]);
  }
  for (const node of nodes) {
    const r = nodeRadius(node, k) * scale;
    const [x, y] = onScreen(view, node.x, node.y);
    raster.disc(x - 0.3 * r, y - 0.3 * r, 0.3 * r, HIGHLIGHT);
  }
}

// Labels that would cover one another are left out, the shallower node's kept (then the
// earlier one's), so a long array's names do not pile into one blot.
function paintLabels(ctx: CanvasRenderingContext2D, nodes: (PlacedNode & { x: number; y: number })[], k: number, fontFamily: string): void {
  const s = labelSize(k);
  ctx.font = `${s}px ${fontFamily}`;
  ctx.textAlign = "center";
  ctx.textBaseline = "middle";
  const widths = new Map<string, number>();
  const width = (name: string) => {
    let w = widths.get(name);
    if (w === undefined) widths.set(name, (w = ctx.measureText(name).width));
    return w;
  };
  const ranked = [...nodes].sort((a, b) => a.depth - b.depth);
  const boxes = ranked.map((node) => ({ x: node.x, y: node.y + nodeRadius(node, k) + s, width: width(node.name), height: s }));
  const free = freeLabels(boxes);
  for (const [colour, shift] of [["rgba(0, 0, 0, 0.8)", 0.5], ["#ffffff", 0]] as const) {
    ctx.fillStyle = colour;
    ranked.forEach((node, i) => {
      if (free[i]) ctx.fillText(node.name, boxes[i].x + shift, boxes[i].y + shift);
    });
  }
}

function visibleNodes(scene: Scene): (PlacedNode & { x: number; y: number })[] {
  const { k, view } = scene;
  // A node is drawn while any of its glow or label can reach into the view.
  const margin = (node: PlacedNode) => 2.5 * nodeRadius(node, k) + 2 * labelSize(k) + 200 / k;
  return scene.nodes.filter((node): node is PlacedNode & { x: number; y: number } => placed(node) && inView(view, node.x, node.y, margin(node)));
}

function layerCanvas(): HTMLCanvasElement {
  return document.createElement("canvas");
}

// While the view moves, the layers drawn for the last resting view are shown moved along
// with it, and drawn anew once the view has rested this long.
const SETTLE_MS = 150;

function sameMatrix(a: DOMMatrix, b: DOMMatrix | null): boolean {
  return b !== null && a.a === b.a && a.b === b.b && a.c === b.c && a.d === b.d && a.e === b.e && a.f === b.f;
}

// Once the layout has stopped only the particles move: the links and the nodes are drawn
// into two images while nothing else changes, and each frame copies them around the
// particles, then draws the hovered and selected nodes over them, so hovering never
// redraws the images.
export class LayeredPainter {
  private readonly links = layerCanvas();
  private readonly nodes = layerCanvas();
  private content = ""; // what the layers show, besides the view
  private drawnWith: DOMMatrix | null = null;
  private lastView: DOMMatrix | null = null;
  private movedAt = -Infinity;
  private shownLinks: PlacedPair[] = [];
  private readonly raster = new Raster();

  /** `still` names everything the layers depend on besides the view and the canvas size. */
  paint(ctx: CanvasRenderingContext2D, scene: Scene, still: string, now: number): void {
    const view = ctx.getTransform();
    const { width, height } = ctx.canvas;
    const content = `${still}|${width}x${height}`;
    if (content !== this.content || !sameMatrix(view, this.drawnWith)) {
      const sameContent = content === this.content && this.drawnWith !== null;
      if (!sameMatrix(view, this.lastView)) this.movedAt = now;
      this.lastView = view;
      if (!sameContent || now - this.movedAt >= SETTLE_MS) this.draw(scene, content, view, width, height);
    }
    // The view as it stands against the one the layers were drawn for.
    const shift = view.multiply(this.drawnWith!.inverse());
    this.copy(ctx, this.links, shift);
    paintParticles(ctx, this.shownLinks, scene.k, scene.particlePhase);
    this.copy(ctx, this.nodes, shift);
    for (const node of scene.emphasised) drawNode(ctx, node, scene.k, scene.fontFamily, true);
  }

  private draw(scene: Scene, content: string, view: DOMMatrix, width: number, height: number): void {
    this.content = content;
    this.drawnWith = view;
    this.shownLinks = visibleLinks(scene);
    const shownNodes = visibleNodes(scene);
    for (const [layer, draw] of [
      [this.links, () => paintLinks(this.raster, this.shownLinks, scene.k, view)],
      [this.nodes, () => paintNodes(this.raster, shownNodes, scene.k, view)],
    ] as const) {
      if (layer.width !== width || layer.height !== height) [layer.width, layer.height] = [width, height];
      this.raster.reset(width, height);
      draw();
      const c = layer.getContext("2d")!;
      c.putImageData(this.raster.pixels(), 0, 0);
    }
    if (scene.k > 0.5) {
      const c = this.nodes.getContext("2d")!;
      c.setTransform(view);
      paintLabels(c, shownNodes, scene.k, scene.fontFamily);
      c.setTransform(1, 0, 0, 1, 0, 0);
    }
  }

  private copy(ctx: CanvasRenderingContext2D, layer: HTMLCanvasElement, shift: DOMMatrix): void {
    ctx.save();
    // A pan moves the layers by whole pixels, which copies them instead of filtering them.
    const pan = shift.a === 1 && shift.b === 0 && shift.c === 0 && shift.d === 1;
    if (pan) ctx.setTransform(1, 0, 0, 1, Math.round(shift.e), Math.round(shift.f));
    else ctx.setTransform(shift);
    ctx.drawImage(layer, 0, 0);
    ctx.restore();
  }
}
