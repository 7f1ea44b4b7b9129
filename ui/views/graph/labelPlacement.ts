// Which labels to draw so that none covers another: labels are taken in the order given
// (the most important first) and each is kept only when its box is free. A grid of buckets
// keeps the check to the few boxes nearby.

export interface LabelBox {
  x: number; // centre
  y: number;
  width: number;
  height: number;
}

export function freeLabels(boxes: readonly LabelBox[]): boolean[] {
  if (boxes.length === 0) return [];
  const cell = Math.max(...boxes.slice(0, 64).map((b) => Math.max(b.width, b.height)), 1);
  const buckets = new Map<string, LabelBox[]>();
  const cells = (b: LabelBox, visit: (key: string) => boolean | void): boolean => {
    const [x0, x1] = [Math.floor((b.x - b.width / 2) / cell), Math.floor((b.x + b.width / 2) / cell)];
    const [y0, y1] = [Math.floor((b.y - b.height / 2) / cell), Math.floor((b.y + b.height / 2) / cell)];
    for (let cx = x0; cx <= x1; ++cx) for (let cy = y0; cy <= y1; ++cy) if (visit(`${cx},${cy}`) === true) return true;
    return false;
  };
  const overlaps = (a: LabelBox, b: LabelBox) => Math.abs(a.x - b.x) * 2 < a.width + b.width && Math.abs(a.y - b.y) * 2 < a.height + b.height;
  return boxes.map((box) => {
    const taken = cells(box, (key) => buckets.get(key)?.some((other) => overlaps(box, other)));
    if (taken) return false;
    cells(box, (key) => {
      const bucket = buckets.get(key);
      if (bucket === undefined) buckets.set(key, [box]);
      else bucket.push(box);
    });
    return true;
  });
}
