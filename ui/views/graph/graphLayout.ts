// The page's end of the layout worker: hands it a graph and applies the positions it sends
// back at the start of the next frame. The first positions arrive at once (the seed); later
// ones follow the worker's ticks until it comes to rest.
import type { LayoutReply, LayoutRequest } from "../../workers/graph/protocol";
import type { PlacedNode } from "./graphStyle";

const WORKER_URL = "/assets/graph-layout.worker.js";

export interface LayoutEvents {
  onFirstPositions(): void;
  onRest(): void;
  onFailure(message: string): void;
}

export class GraphLayout {
  private readonly worker = new Worker(WORKER_URL);
  private readonly index = new Map<PlacedNode, number>();
  private placed = false;
  private pending: Float64Array | null = null;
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
    this.post({ kind: "load", nodeCount: nodes.length, links }, [links.buffer]);
  }

  dispose(): void {
    this.worker.terminate();
  }

  /** Called before each frame is drawn. */
  frame(): void {
    if (this.pending === null) return;
    this.apply(this.pending);
    this.pending = null;
  }

  drag(node: PlacedNode): void {
    const index = this.index.get(node);
    if (index === undefined || node.x === undefined || node.y === undefined) return;
    this.dragged = node;
    ++this.version;
    this.post({ kind: "pin", index, x: node.x, y: node.y });
  }

  release(node: PlacedNode): void {
    const index = this.index.get(node);
    if (index === undefined) return;
    this.dragged = null;
    this.post({ kind: "release", index });
  }

  private receive(reply: LayoutReply): void {
    if (!this.placed) {
      this.placed = true;
      this.apply(reply.positions);
      this.events.onFirstPositions();
    } else this.pending = reply.positions;
    if (reply.atRest) this.events.onRest();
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
