import assert from "node:assert/strict";
import { test } from "node:test";

import type { GraphNode } from "../../bridge/viewModels";
import { LayeredPainter, type Scene } from "./graphPainter";
import type { PlacedLink, PlacedNode } from "./graphStyle";

// Paths record nothing; every context records the texts it is asked to write.
const texts: string[] = [];
class FakePath {
  moveTo() {}
  lineTo() {}
  arc() {}
  rect() {}
}
(globalThis as { Path2D?: unknown }).Path2D = FakePath;
(globalThis as { ImageData?: unknown }).ImageData = class {
  data: Uint8ClampedArray;
  constructor(width: number, height: number) {
    this.data = new Uint8ClampedArray(width * height * 4);
  }
};
// Glow images and layers are drawn on canvases of their own.
(globalThis as { document?: unknown }).document = { createElement: () => ({ getContext: () => recordingContext() }) };

const identity = { a: 1, b: 0, c: 0, d: 1, e: 0, f: 0, multiply: () => identity, inverse: () => identity };
const panned = { ...identity, e: 40 };

function recordingContext(view: object = identity): CanvasRenderingContext2D {
  const noop = () => {};
  const ctx = new Proxy(
    {
      fillText: (text: string) => texts.push(text),
      measureText: (text: string) => ({ width: 7 * text.length }),
      createLinearGradient: () => ({ addColorStop: noop }),
      createRadialGradient: () => ({ addColorStop: noop }),
      getTransform: () => view,
      canvas: { width: 100, height: 100 },
    },
    { get: (target, name) => (name in target ? target[name as keyof typeof target] : noop), set: () => true },
  );
  return ctx as unknown as CanvasRenderingContext2D;
}

const node = (id: string, name: string, x: number, y: number, value?: GraphNode["value"]): PlacedNode => ({
  id,
  name,
  type: value === undefined ? "object" : "string",
  value,
  path: "$",
  depth: 0,
  childCount: 0,
  x,
  y,
});

function paint(k: number, emphasised: string[], nodes: PlacedNode[], links: PlacedLink[] = []): string[] {
  texts.length = 0;
  const scene: Scene = {
    nodes,
    links,
    k,
    view: { left: -1000, top: -1000, right: 1000, bottom: 1000 },
    fontFamily: "monospace",
    emphasised: nodes.filter((n) => emphasised.includes(n.id)),
    particlePhase: 0,
  };
  new LayeredPainter().paint(recordingContext(), scene, "", 0);
  return [...new Set(texts)].sort();
}

test("labels show above zoom 0.5 and value lines above 0.8, except that the emphasised node is always labelled", () => {
  const nodes = () => [node("node_0", "root", 0, 0), node("node_1", "city", 50, 0, "Oslo")];
  // [zoom, emphasised ids, texts written]
  const cases: [number, string[], string[]][] = [
    [0.4, [], []],
    [0.5, ["node_1"], ["city"]],
    [0.6, [], ["city", "root"]],
    [0.8, ["node_1"], ["city", "root"]],
    [0.81, ["node_1"], ['"Oslo"', "city", "root"]],
    [2, ["node_0"], ["city", "root"]],
  ];
  for (const [k, emphasised, texts] of cases) assert.deepEqual(paint(k, emphasised, nodes()), texts, `zoom ${k}, ${emphasised}`);
});

test("of two labels in one place only the shallower node's is drawn", () => {
  const deep = { ...node("node_1", "[0]", 0, 0), depth: 2 };
  const shallow = { ...node("node_0", "items", 3, 2), depth: 1 };
  assert.deepEqual(paint(1, [], [deep, shallow]), ["items"]);
  assert.deepEqual(paint(1, [], [deep, { ...shallow, x: 300 }]), ["[0]", "items"]);
});

test("nodes out of view or not yet placed are not drawn", () => {
  const nodes = [node("node_0", "near", 0, 0), node("node_1", "far", 1e6, 0), node("node_2", "unplaced", Number.NaN, 0)];
  assert.deepEqual(paint(1, [], nodes), ["near"]);
});

test("while the view moves the drawn layers are moved along, and drawn anew once it rests", () => {
  const painter = new LayeredPainter();
  const scene: Scene = {
    nodes: [node("node_0", "root", 0, 0)],
    links: [],
    k: 1,
    view: { left: -1000, top: -1000, right: 1000, bottom: 1000 },
    fontFamily: "monospace",
    emphasised: [],
    particlePhase: 0,
  };
  // [ms, view, what else the layers show, whether they are drawn]
  const frames: [number, object, string, boolean][] = [
    [0, identity, "positions 1", true],
    [16, identity, "positions 1", false],
    [32, panned, "positions 1", false],
    [100, panned, "positions 1", false],
    [182, panned, "positions 1", true],
    [200, panned, "positions 1", false],
    [216, identity, "positions 2", true],
  ];
  for (const [ms, view, still, drawn] of frames) {
    texts.length = 0;
    painter.paint(recordingContext(view), scene, still, ms);
    assert.equal(texts.length > 0, drawn, `frame at ${ms} ms`);
  }
});
