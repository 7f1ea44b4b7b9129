// Draws a whole graph in one pass per frame, so 20,000 nodes stay drawable: only what lies in
// the view is drawn; nodes and links of one colour share a path and one fill or stroke; a
// node's glow is a ready-made image, or a flat disc when it is a few pixels wide; link
// gradients are made only for links long enough on screen to show one, the rest are
// stroked in a few batched steps of the same blend. Hovered and selected nodes are drawn
// last, in full, by drawNode.
import type { GraphNodeType } from "../../bridge/viewModels";
import { freeLabels } from "./labelPlacement";
import { drawNode, linkWidth, nodeRadius, labelSize, TYPE_COLOURS, TYPE_ORDER, withAlpha, type PlacedLink, type PlacedNode } from "./graphStyle";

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

// Glows narrower than this many pixels are drawn as flat discs of the gradient's mean tint.
const FLAT_GLOW_PX = 4;
// The mean opacity of a glow's ring outside the core, as a share of its centre's.
const FLAT_GLOW_SHARE = 0.2;
const GRADIENT_LINK_PX = 48;
const MAX_GRADIENT_LINKS = 500;
// Links are stroked in steps of blended colour, more of them the longer a link shows.
const STEP_COUNTS = [1, 2, 4];
const PX_PER_STEP = 12;
const ROUND_PARTICLE_PX = 4;
const MIN_PARTICLE_PX = 1;
const SPRITE_SIZE = 64;

const flatGlow = Object.fromEntries(
  TYPE_ORDER.map((type) => {
    const [r, g, b, a] = TYPE_COLOURS[type].glow.match(/[\d.]+/g)!.map(Number);
    return [type, `rgba(${r}, ${g}, ${b}, ${a * FLAT_GLOW_SHARE})`];
  }),
) as Record<GraphNodeType, string>;

function rgb(hex: string): [number, number, number] {
  const n = Number.parseInt(hex.slice(1), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

// The colour of step `step` of `steps` along a link from a `from` node to a `to` node.
function stepColour(from: GraphNodeType, to: GraphNodeType, step: number, steps: number): string {
  const t = (step + 0.5) / steps;
  const [a, b] = [rgb(TYPE_COLOURS[from].fill), rgb(TYPE_COLOURS[to].fill)];
  const mix = a.map((v, i) => Math.round(v + (b[i] - v) * t));
  return `rgba(${mix[0]}, ${mix[1]}, ${mix[2]}, 0.5)`;
}

const typeIndex = new Map(TYPE_ORDER.map((type, i) => [type, i]));
const SLOTS_PER_PAIR = STEP_COUNTS.reduce((sum, n) => sum + n, 0);
// Step colours by (from type, to type, step count, step), flattened.
const stepColours = TYPE_ORDER.flatMap((from) =>
  TYPE_ORDER.flatMap((to) => STEP_COUNTS.flatMap((steps) => Array.from({ length: steps }, (_, step) => stepColour(from, to, step, steps)))),
);

function firstStep(from: GraphNodeType, to: GraphNodeType, steps: number): number {
  const offset = STEP_COUNTS.slice(0, STEP_COUNTS.indexOf(steps)).reduce((sum, n) => sum + n, 0);
  return (typeIndex.get(from)! * TYPE_ORDER.length + typeIndex.get(to)!) * SLOTS_PER_PAIR + offset;
}

function stepsFor(screenLength: number): number {
  let steps = 1;
  for (const n of STEP_COUNTS) if (screenLength >= n * PX_PER_STEP) steps = n;
  return steps;
}

let sprites: Map<GraphNodeType, HTMLCanvasElement> | null = null;

// One glow per type, drawn once with the gradient drawNode uses.
function glowSprite(type: GraphNodeType): HTMLCanvasElement {
  sprites ??= new Map();
  let sprite = sprites.get(type);
  if (sprite === undefined) {
    sprite = document.createElement("canvas");
    sprite.width = sprite.height = SPRITE_SIZE;
    const ctx = sprite.getContext("2d")!;
    const half = SPRITE_SIZE / 2;
    const gradient = ctx.createRadialGradient(half, half, 0, half, half, half);
    gradient.addColorStop(0, TYPE_COLOURS[type].glow);
    gradient.addColorStop(1, "rgba(0, 0, 0, 0)");
    ctx.fillStyle = gradient;
    ctx.fillRect(0, 0, SPRITE_SIZE, SPRITE_SIZE);
    sprites.set(type, sprite);
  }
  return sprite;
}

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

function paintLinks(ctx: CanvasRenderingContext2D, links: PlacedPair[], k: number): void {
  ctx.lineWidth = linkWidth(k);
  const batches: (Path2D | undefined)[] = [];
  let gradients = 0;
  for (const { source, target } of links) {
    const dx = target.x - source.x;
    const dy = target.y - source.y;
    const screenLength = Math.hypot(dx, dy) * k;
    if (screenLength >= GRADIENT_LINK_PX && gradients < MAX_GRADIENT_LINKS) {
      ++gradients;
      const gradient = ctx.createLinearGradient(source.x, source.y, target.x, target.y);
      gradient.addColorStop(0, withAlpha(TYPE_COLOURS[source.type].fill, 0.5));
      gradient.addColorStop(1, withAlpha(TYPE_COLOURS[target.type].fill, 0.5));
      ctx.beginPath();
      ctx.moveTo(source.x, source.y);
      ctx.lineTo(target.x, target.y);
      ctx.strokeStyle = gradient;
      ctx.stroke();
      continue;
    }
    const steps = stepsFor(screenLength);
    const first = firstStep(source.type, target.type, steps);
    for (let step = 0; step < steps; ++step) {
      const path = (batches[first + step] ??= new Path2D());
      path.moveTo(source.x + (dx * step) / steps, source.y + (dy * step) / steps);
      path.lineTo(source.x + (dx * (step + 1)) / steps, source.y + (dy * (step + 1)) / steps);
    }
  }
  batches.forEach((path, i) => {
    if (path === undefined) return;
    ctx.strokeStyle = stepColours[i];
    ctx.stroke(path);
  });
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

function paintNodes(ctx: CanvasRenderingContext2D, nodes: (PlacedNode & { x: number; y: number })[], scene: Scene): void {
  const { k } = scene;
  const byType = new Map<GraphNodeType, (PlacedNode & { x: number; y: number })[]>();
  for (const node of nodes) {
    let list = byType.get(node.type);
    if (list === undefined) byType.set(node.type, (list = []));
    list.push(node);
  }
  for (const [type, list] of byType) {
    const flat = new Path2D();
    let anyFlat = false;
    for (const node of list) {
      const glow = 1.8 * nodeRadius(node, k);
      if (glow * k < FLAT_GLOW_PX) {
        anyFlat = true;
        flat.moveTo(node.x + glow, node.y);
        flat.arc(node.x, node.y, glow, 0, 2 * Math.PI);
      } else ctx.drawImage(glowSprite(type), node.x - glow, node.y - glow, 2 * glow, 2 * glow);
    }
    if (anyFlat) {
      ctx.fillStyle = flatGlow[type];
      ctx.fill(flat);
    }
  }
  const highlights = new Path2D();
  for (const [type, list] of byType) {
    const cores = new Path2D();
    for (const node of list) {
      const r = nodeRadius(node, k);
      cores.moveTo(node.x + r, node.y);
      cores.arc(node.x, node.y, r, 0, 2 * Math.PI);
      highlights.moveTo(node.x, node.y - 0.3 * r); // the highlight's rightmost point
      highlights.arc(node.x - 0.3 * r, node.y - 0.3 * r, 0.3 * r, 0, 2 * Math.PI);
    }
    ctx.fillStyle = TYPE_COLOURS[type].fill;
    ctx.fill(cores);
  }
  ctx.fillStyle = "rgba(255, 255, 255, 0.3)";
  ctx.fill(highlights);

  if (k > 0.5) paintLabels(ctx, nodes, k, scene.fontFamily);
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
    for (const [layer, draw] of [
      [this.links, (c: CanvasRenderingContext2D) => paintLinks(c, this.shownLinks, scene.k)],
      [this.nodes, (c: CanvasRenderingContext2D) => paintNodes(c, visibleNodes(scene), scene)],
    ] as const) {
      if (layer.width !== width || layer.height !== height) [layer.width, layer.height] = [width, height];
      const c = layer.getContext("2d")!;
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.clearRect(0, 0, width, height);
      c.setTransform(view);
      draw(c);
    }
  }

  private copy(ctx: CanvasRenderingContext2D, layer: HTMLCanvasElement, shift: DOMMatrix): void {
    ctx.save();
    ctx.setTransform(shift);
    ctx.drawImage(layer, 0, 0);
    ctx.restore();
  }
}
