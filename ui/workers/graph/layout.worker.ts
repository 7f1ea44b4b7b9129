// The graph's force layout, off the page's thread. It starts from the seed the page already
// drew (see seedLayout.ts) and relaxes it with the view's forces in slices, sending the
// positions after each, until its budget of ticks or time is spent.
import { forceCenter, forceLink, forceManyBody, forceSimulation, type ForceSimulation } from "d3-force-3d";

import type { LayoutReply, LayoutRequest } from "./protocol";
import { LINK_DISTANCE } from "./seedLayout";

interface SimNode {
  index: number;
  x: number;
  y: number;
  vx: number;
  vy: number;
  fx?: number;
  fy?: number;
}

const CHARGE = -30;
const THETA = 0.9;
const VELOCITY_DECAY = 0.3;
// The seed is near the forces' balance, so the ticks start cool: alpha 0.25 falls below 0.015
// within the tick budget.
const START_ALPHA = 0.25;
const ALPHA_DECAY = 0.05;
const DRAG_ALPHA_TARGET = 0.3;
const TICK_BUDGET = 60;
// Time for a run of ticks: a second, and more for graphs past 10,000 nodes (a tick of
// 50,000 nodes takes a good part of a second on a slow machine).
const MIN_RUN_MS = 1000;
const RUN_MS_PER_NODE = 0.1;
const SLICE_MS = 150;

let nodes: SimNode[] = [];
let simulation: ForceSimulation<SimNode> | null = null;
let run = { ticks: 0, endsAt: 0, scheduled: false };

function positions(): Float64Array {
  const out = new Float64Array(nodes.length * 2);
  nodes.forEach((node, i) => {
    out[2 * i] = node.x;
    out[2 * i + 1] = node.y;
  });
  return out;
}

function post(atRest: boolean, out = positions()): void {
  const reply: LayoutReply = { kind: "positions", positions: out, atRest };
  self.postMessage(reply, { transfer: [out.buffer] });
}

function runMs(): number {
  return Math.max(MIN_RUN_MS, nodes.length * RUN_MS_PER_NODE);
}

// Starts a run of ticks, or lengthens the one going on (a drag keeps it going).
function startRun(): void {
  run.ticks = 0;
  run.endsAt = performance.now() + runMs();
  if (!run.scheduled) {
    run.scheduled = true;
    setTimeout(slice, 0);
  }
}

// Ticks for a slice of time, then lets messages in; pins and releases land between slices.
function slice(): void {
  const sim = simulation;
  run.scheduled = false;
  if (sim === null) return;
  const sliceEnds = performance.now() + SLICE_MS;
  let spent = false;
  for (;;) {
    sim.tick();
    ++run.ticks;
    const now = performance.now();
    spent = run.ticks >= TICK_BUDGET || now >= run.endsAt;
    if (spent || now >= sliceEnds) break;
  }
  post(spent);
  if (!spent) {
    run.scheduled = true;
    setTimeout(slice, 0);
  }
}

function load(seed: Float64Array, pairs: Uint32Array): void {
  nodes = Array.from({ length: seed.length / 2 }, (_, index) => ({ index, x: seed[2 * index], y: seed[2 * index + 1], vx: 0, vy: 0 }));
  const links = [];
  for (let i = 0; i < pairs.length; i += 2) links.push({ source: pairs[i], target: pairs[i + 1] });
  // The renderer's defaults for everything not set here (link strength 1 over the smaller
  // end's link count, centring towards 0, 0).
  simulation = forceSimulation(nodes, 2)
    .force("link", forceLink(links).distance(LINK_DISTANCE).iterations(1))
    .force("charge", forceManyBody().strength(CHARGE).theta(THETA))
    .force("center", forceCenter(0, 0))
    .velocityDecay(VELOCITY_DECAY)
    .alphaDecay(ALPHA_DECAY)
    .alpha(START_ALPHA)
    .stop();
  startRun();
}

self.onmessage = (event: MessageEvent<LayoutRequest>) => {
  const request = event.data;
  switch (request.kind) {
    case "load":
      load(request.seed, request.links);
      return;
    case "pin": {
      const node = nodes[request.index];
      if (node === undefined) return;
      node.fx = node.x = request.x;
      node.fy = node.y = request.y;
      simulation?.alphaTarget(DRAG_ALPHA_TARGET).alpha(Math.max(simulation.alpha(), START_ALPHA));
      startRun();
      return;
    }
    case "release": {
      const node = nodes[request.index];
      if (node === undefined) return;
      node.fx = undefined;
      node.fy = undefined;
      simulation?.alphaTarget(0);
      startRun();
      return;
    }
  }
};
