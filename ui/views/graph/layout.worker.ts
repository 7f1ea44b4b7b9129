// The graph's force layout, off the page's thread: the warm-up ticks of a 20,000-node graph
// take many seconds, and every later tick a good part of a frame.
import { forceCenter, forceLink, forceManyBody, forceSimulation, type ForceSimulation } from "d3-force-3d";

import type { LayoutReply, LayoutRequest } from "./layoutMessages";

interface SimNode {
  index: number;
  x: number;
  y: number;
  vx: number;
  vy: number;
  fx?: number;
  fy?: number;
}

const LINK_DISTANCE = 30;
const CHARGE = -30;
const THETA = 0.9;
const VELOCITY_DECAY = 0.3;
const ALPHA_DECAY = 0.02;
const DRAG_ALPHA_TARGET = 0.3;
const PROGRESS_EVERY = 10;

let nodes: SimNode[] = [];
let simulation: ForceSimulation<SimNode> | null = null;

function post(reply: LayoutReply): void {
  if (reply.kind === "positions") self.postMessage(reply, { transfer: [reply.positions.buffer] });
  else self.postMessage(reply);
}

function positions(): Float64Array {
  const out = new Float64Array(nodes.length * 2);
  nodes.forEach((node, i) => {
    out[2 * i] = node.x;
    out[2 * i + 1] = node.y;
  });
  return out;
}

function load(nodeCount: number, pairs: Uint32Array, warmupTicks: number): void {
  nodes = Array.from({ length: nodeCount }, (_, index) => ({ index }) as SimNode);
  const links = [];
  for (let i = 0; i < pairs.length; i += 2) links.push({ source: pairs[i], target: pairs[i + 1] });
  // The renderer's defaults for everything not set here (link strength 1 over the smaller
  // end's link count, centring towards 0, 0).
  const run = forceSimulation(nodes, 2)
    .force("link", forceLink(links).distance(LINK_DISTANCE).iterations(1))
    .force("charge", forceManyBody().strength(CHARGE).theta(THETA))
    .force("center", forceCenter(0, 0))
    .velocityDecay(VELOCITY_DECAY)
    .alphaDecay(ALPHA_DECAY)
    .stop();
  simulation = run;
  for (let tick = 1; tick <= warmupTicks; ++tick) {
    run.tick();
    if (tick % PROGRESS_EVERY === 0 && tick < warmupTicks) post({ kind: "progress", ticks: tick });
  }
  post({ kind: "positions", positions: positions() });
}

self.onmessage = (event: MessageEvent<LayoutRequest>) => {
  const request = event.data;
  switch (request.kind) {
    case "load":
      load(request.nodeCount, request.links, request.warmupTicks);
      return;
    case "tick":
      simulation?.tick();
      post({ kind: "positions", positions: positions() });
      return;
    case "pin": {
      const node = nodes[request.index];
      if (node === undefined) return;
      node.fx = node.x = request.x;
      node.fy = node.y = request.y;
      simulation?.alphaTarget(DRAG_ALPHA_TARGET);
      return;
    }
    case "release": {
      const node = nodes[request.index];
      if (node === undefined) return;
      node.fx = undefined;
      node.fy = undefined;
      simulation?.alphaTarget(0);
      return;
    }
  }
};
