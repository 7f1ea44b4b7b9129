// What the graph view and its layout worker say to each other. Nodes are known by their
// index in visiting order; positions travel as [x0, y0, x1, y1, ...].

export type LayoutRequest =
  | { kind: "load"; nodeCount: number; links: Uint32Array; warmupTicks: number }
  | { kind: "tick" }
  | { kind: "pin"; index: number; x: number; y: number }
  | { kind: "release"; index: number };

export type LayoutReply = { kind: "progress"; ticks: number } | { kind: "positions"; positions: Float64Array };
