import assert from "node:assert/strict";
import { test } from "node:test";

import { parseColour, Raster } from "./raster";

(globalThis as { ImageData?: unknown }).ImageData = class {
  data: Uint8ClampedArray;
  constructor(width: number, height: number) {
    this.data = new Uint8ClampedArray(width * height * 4);
  }
};

function picture(draw: (raster: Raster) => void): (x: number, y: number) => number[] {
  const raster = new Raster();
  raster.reset(20, 20);
  draw(raster);
  const { data } = raster.pixels();
  return (x, y) => [...data.slice((y * 20 + x) * 4, (y * 20 + x) * 4 + 4)];
}

test("a disc is solid inside, smooth at its rim and empty outside; a fading one thins out towards its rim", () => {
  const solid = picture((r) => r.disc(10, 10, 5, parseColour("#fb923c")));
  assert.deepEqual(solid(10, 10), [251, 146, 60, 255]);
  const rim = solid(14, 10)[3]; // the pixel the rim crosses
  assert.ok(rim > 0 && rim <= 255, `rim alpha ${rim}`);
  assert.deepEqual(solid(17, 10), [0, 0, 0, 0]);
  const faded = picture((r) => r.disc(10, 10, 5, parseColour("rgba(96, 165, 250, 0.5)"), true));
  assert.ok(faded(10, 10)[3] > faded(12, 10)[3] && faded(12, 10)[3] > faded(14, 10)[3], "alpha falls from the centre");
  assert.deepEqual(faded(10, 10).slice(0, 3), [96, 165, 250], "the tint stays whatever the alpha");
});

test("a line covers its pixels from end to end, its colour running from one end's to the other's, and blends over what lies below", () => {
  const [red, blue] = [parseColour("rgba(255, 0, 0, 1)"), parseColour("rgba(0, 0, 255, 1)")];
  const at = picture((r) => r.line(2, 10.5, 17, 10.5, 1, red, blue));
  assert.deepEqual(at(2, 10), [255, 0, 0, 255]);
  assert.deepEqual(at(17, 10), [0, 0, 255, 255]);
  assert.ok(at(9, 10)[0] > 0 && at(9, 10)[2] > 0, "a blend in the middle");
  assert.deepEqual(at(9, 12), [0, 0, 0, 0], "nothing beside it");
  const steep = picture((r) => r.line(10.5, 2, 10.5, 17, 1, red, red));
  assert.deepEqual([steep(10, 2), steep(10, 17)], [[255, 0, 0, 255], [255, 0, 0, 255]]);
  const over = picture((r) => {
    r.disc(10, 10, 6, parseColour("#0000ff"));
    r.line(2, 10.5, 17, 10.5, 1, parseColour("rgba(255, 0, 0, 0.5)"), parseColour("rgba(255, 0, 0, 0.5)"));
  });
  assert.deepEqual(over(10, 10), [128, 0, 128, 255]);
});
