// The page's end of the layout worker: hands it a graph, applies the positions it sends back
// at the start of a frame, and asks for the next tick while the cool-down budget lasts.
import { Cooldown } from "./cooldown";
import type { PlacedNode } from "./graphStyle";
import type { LayoutReply, LayoutRequest } from "./layoutMessages";

const WARMUP_TICKS = 100;
const COOLDOWN_TICKS = 100;
const COOLDOWN_MS = 15000;
const WORKER_URL = "/assets/graph-layout.worker.js";

export interface LayoutEvents {
  onProgress(share: number): void; // of the warm-up, 0 to 1
  onFirstPositions(): void;
  onFailure(message: string): void;
}

export class GraphLayout {
  private readonly worker = new Worker(WORKER_URL);
  private readonly index = new Map<PlacedNode, number>();
  private cooldown: Cooldown | null = null;
  private pending: Float64Array | null = null;
  private waiting = true; // for the warm-up's positions, then for each tick's
  private dragged: PlacedNode | null = null;
  /** Counts the changes of the positions, so drawings of them know when they are stale. */
  version = 0;

  constructor(
    private readonly nodes: PlacedNode[],
    links: Uint32Array,
    private readonly events: LayoutEvents,
  ) {
    nodes.forEach((node, i) => this.index.set(node, i));
    this.worker.onmessage = (event: MessageEvent<LayoutReply>) => this.receive(event.data);
    this.worker.onerror = (event) => events.onFailure(event.message || "The graph's layout failed.");
    this.post({ kind: "load", nodeCount: nodes.length, links, warmupTicks: WARMUP_TICKS }, [links.buffer]);
  }

  dispose(): void {
    this.worker.terminate();
  }

  /** Called before each frame is drawn. */
  frame(now: number): void {
    if (this.pending !== null) {
      this.apply(this.pending);
      this.pending = null;
    }
    if (!this.waiting && this.cooldown?.take(now)) {
      this.waiting = true;
      this.post({ kind: "tick" });
    }
  }

  drag(node: PlacedNode): void {
    const index = this.index.get(node);
    if (index === undefined || node.x === undefined || node.y === undefined) return;
    this.dragged = node;
    ++this.version;
    this.post({ kind: "pin", index, x: node.x, y: node.y });
    this.cooldown?.restart(performance.now());
  }

  release(node: PlacedNode): void {
    const index = this.index.get(node);
    if (index === undefined) return;
    this.dragged = null;
    this.post({ kind: "release", index });
    this.cooldown?.restart(performance.now());
  }

  private receive(reply: LayoutReply): void {
    if (reply.kind === "progress") {
      this.events.onProgress(reply.ticks / WARMUP_TICKS);
      return;
    }
    this.waiting = false;
    if (this.cooldown === null) {
      this.apply(reply.positions);
      this.cooldown = new Cooldown(COOLDOWN_TICKS, COOLDOWN_MS, performance.now());
      this.events.onFirstPositions();
    } else this.pending = reply.positions;
  }

  private apply(positions: Float64Array): void {
    ++this.version;
    this.nodes.forEach((node, i) => {
      if (node === this.dragged) return; // the pointer places it
      node.x = positions[2 * i];
      node.y = positions[2 * i + 1];
    });
  }

  private post(request: LayoutRequest, transfer: Transferable[] = []): void {
    this.worker.postMessage(request, transfer);
  }
}
