// The page's end of the layout worker: places the nodes at once at the seed (a few
// milliseconds, so the first frame waits for no worker), hands the worker the graph and the
// seed, and applies the positions it sends back at the start of the next frame until it
// comes to rest.
import type { LayoutReply, LayoutRequest } from "../../workers/graph/protocol";
import { seedPositions } from "../../workers/graph/seedLayout";
import type { PlacedNode } from "./graphStyle";

const WORKER_URL = "/assets/graph-layout.worker.js";

export interface LayoutEvents {
  onRest(): void;
  onFailure(message: string): void;
}

export class GraphLayout {
  private readonly worker = new Worker(WORKER_URL);
  private readonly index = new Map<PlacedNode, number>();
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
    const seed = seedPositions(nodes.length, links);
    this.apply(seed);
    this.worker.onmessage = (event: MessageEvent<LayoutReply>) => this.receive(event.data);
    this.worker.onerror = (event) => events.onFailure(event.message || "The graph's layout failed.");
    this.post({ kind: "load", seed, links }, [seed.buffer, links.buffer]);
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
    this.pending = reply.positions;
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
