// What the graph view and its layout worker say to each other. Nodes are known by their
// index in visiting order; positions travel as [x0, y0, x1, y1, ...].

export type LayoutRequest =
  | { kind: "load"; seed: Float64Array; links: Uint32Array }
  | { kind: "pin"; index: number; x: number; y: number }
  | { kind: "release"; index: number };

// The page draws the seed at once and sends it along; the positions sent back follow the
// ticks, and `atRest` marks the last of a run.
export type LayoutReply = { kind: "positions"; positions: Float64Array; atRest: boolean };
