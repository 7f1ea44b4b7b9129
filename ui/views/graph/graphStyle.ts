// How the graph view draws its nodes and links: colours per type, sizes, labels and value
// lines by zoom, and the pointer's hit area.

import type { GraphNode, GraphNodeType, JsonPrimitive } from "../../bridge/viewModels";

export const TYPE_COLOURS: Record<GraphNodeType, { fill: string; glow: string }> = {
  root: { fill: "#f472b6", glow: "rgba(244, 114, 182, 0.6)" },
  object: { fill: "#60a5fa", glow: "rgba(96, 165, 250, 0.5)" },
  array: { fill: "#a78bfa", glow: "rgba(167, 139, 250, 0.5)" },
  string: { fill: "#4ade80", glow: "rgba(74, 222, 128, 0.4)" },
  number: { fill: "#fb923c", glow: "rgba(251, 146, 60, 0.4)" },
  boolean: { fill: "#f87171", glow: "rgba(248, 113, 113, 0.4)" },
  null: { fill: "#94a3b8", glow: "rgba(148, 163, 184, 0.3)" },
};

export const TYPE_ORDER = Object.keys(TYPE_COLOURS) as GraphNodeType[];

export const HIT_RADIUS = 6;

// A node as the renderer holds it: the engine's node plus the simulation's position.
export type PlacedNode = GraphNode & { x?: number; y?: number };
export interface PlacedLink {
  source: PlacedNode | string;
  target: PlacedNode | string;
  key: string;
}

export function capitalised(type: string): string {
  return type.charAt(0).toUpperCase() + type.slice(1);
}

export function valueText(value: JsonPrimitive): string {
  if (typeof value === "string") return `"${value}"`;
  return String(value); // null, true, false, and numbers as number text
}

export function sizeFactor(node: GraphNode): number {
  switch (node.type) {
    case "root":
      return 2.5;
    case "object":
      return 1.5 + Math.min(0.05 * node.childCount, 1);
    case "array":
      return 1.5 + Math.min(0.03 * node.childCount, 0.8);
    case "string":
      return 0.9;
    case "number":
      return 0.85;
    case "boolean":
      return 0.8;
    case "null":
      return 0.7;
  }
}

function placed(node: PlacedNode): node is PlacedNode & { x: number; y: number } {
  return Number.isFinite(node.x) && Number.isFinite(node.y);
}

export function nodeRadius(node: GraphNode, k: number): number {
  return Math.max((6 * sizeFactor(node)) / Math.sqrt(k), 3);
}

export function labelSize(k: number): number {
  return Math.max(12 / k, 3);
}

export function linkWidth(k: number): number {
  return Math.max(1.5 / k, 0.5);
}

export function drawNode(ctx: CanvasRenderingContext2D, node: PlacedNode, k: number, fontFamily: string, emphasised: boolean): void {
  if (!placed(node)) return;
  const { x, y } = node;
  const colours = TYPE_COLOURS[node.type];
  const r = nodeRadius(node, k);
  const s = labelSize(k);

  const glowRadius = (emphasised ? 2.5 : 1.8) * r;
  const glow = ctx.createRadialGradient(x, y, 0, x, y, glowRadius);
  glow.addColorStop(0, colours.glow);
  glow.addColorStop(1, "rgba(0, 0, 0, 0)");
  ctx.beginPath();
  ctx.arc(x, y, glowRadius, 0, 2 * Math.PI);
  ctx.fillStyle = glow;
  ctx.fill();

  ctx.beginPath();
  ctx.arc(x, y, r, 0, 2 * Math.PI);
  ctx.fillStyle = colours.fill;
  ctx.fill();
  if (emphasised) {
    ctx.strokeStyle = "#ffffff";
    ctx.lineWidth = 2 / k;
    ctx.stroke();
  }

  ctx.beginPath();
  ctx.arc(x - 0.3 * r, y - 0.3 * r, 0.3 * r, 0, 2 * Math.PI);
  ctx.fillStyle = "rgba(255, 255, 255, 0.3)";
  ctx.fill();

  if (k > 0.5 || emphasised) {
    ctx.font = `${emphasised ? "bold " : ""}${s}px ${fontFamily}`;
    ctx.textAlign = "center";
    ctx.textBaseline = "middle";
    const labelY = y + r + s;
    ctx.fillStyle = "rgba(0, 0, 0, 0.8)";
    ctx.fillText(node.name, x + 0.5, labelY + 0.5);
    ctx.fillStyle = "#ffffff";
    ctx.fillText(node.name, x, labelY);
  }

  if (emphasised && node.value !== undefined && k > 0.8) {
    const text = valueText(node.value);
    ctx.font = `${0.8 * s}px ${fontFamily}`;
    ctx.textAlign = "center";
    ctx.textBaseline = "middle";
    ctx.fillStyle = "#94a3b8";
    ctx.fillText(text.length > 30 ? `${text.slice(0, 27)}...` : text, x, y + r + 2.5 * s);
  }
}

export function withAlpha(hex: string, alpha: number): string {
  const n = Number.parseInt(hex.slice(1), 16);
  return `rgba(${(n >> 16) & 255}, ${(n >> 8) & 255}, ${n & 255}, ${alpha})`;
}

// Below this many pixels a hit circle and its square cover the same pixels.
const SQUARE_HIT_PX = 2.5;

// The pointer hits a node within HIT_RADIUS graph units plus one screen pixel.
export function paintHitArea(node: PlacedNode, colour: string, ctx: CanvasRenderingContext2D, k: number): void {
  if (!placed(node)) return;
  const radius = HIT_RADIUS + 1 / k;
  if (radius * k < SQUARE_HIT_PX) {
    ctx.fillStyle = colour;
    ctx.fillRect(node.x - radius, node.y - radius, 2 * radius, 2 * radius);
    return;
  }
  ctx.beginPath();
  ctx.arc(node.x, node.y, radius, 0, 2 * Math.PI);
  ctx.fillStyle = colour;
  ctx.fill();
}

/** The zoom a new graph opens at. */
export function automaticZoom(nodeCount: number): number {
  return 4 / Math.cbrt(Math.max(nodeCount, 1));
}

/** A font family a canvas can use: CSS variables resolved against the page's root. */
export function canvasFontFamily(family: string): string {
  const root = getComputedStyle(document.documentElement);
  return family.replace(/var\((--[\w-]+)\)/g, (_, name: string) => root.getPropertyValue(name).trim() || "monospace");
}
