// Where the node view opens: the whole diagram when it fits at a zoom that can be read,
// otherwise the document's card and its first children at a readable zoom (the fit control
// still shows everything).

export interface Box {
  x: number; // top-left corner
  y: number;
  width: number;
  height: number;
}

export interface Viewport {
  x: number;
  y: number;
  zoom: number;
}

export const READABLE_ZOOM = 0.5;
const MAX_ZOOM = 1;
// A 9% margin on each side, as the fit leaves.
const MARGIN = 0.09;

function bounds(boxes: readonly Box[]): Box {
  const left = Math.min(...boxes.map((b) => b.x));
  const top = Math.min(...boxes.map((b) => b.y));
  const right = Math.max(...boxes.map((b) => b.x + b.width));
  const bottom = Math.max(...boxes.map((b) => b.y + b.height));
  return { x: left, y: top, width: right - left, height: bottom - top };
}

function fitZoom(box: Box, width: number, height: number): number {
  return Math.min((width * (1 - 2 * MARGIN)) / box.width, (height * (1 - 2 * MARGIN)) / box.height);
}

/** Null when fitting all cards is readable; otherwise the viewport to open at. */
export function firstViewport(all: readonly Box[], root: Box, children: readonly Box[], width: number, height: number): Viewport | null {
  if (all.length === 0 || fitZoom(bounds(all), width, height) >= READABLE_ZOOM) return null;
  const group = bounds([root, ...children]);
  const groupZoom = fitZoom(group, width, height);
  if (groupZoom >= READABLE_ZOOM) {
    const zoom = Math.min(groupZoom, MAX_ZOOM);
    return { zoom, x: width / 2 - (group.x + group.width / 2) * zoom, y: height / 2 - (group.y + group.height / 2) * zoom };
  }
  // Too many children to show at once: the root at the left, with the first children above
  // it when they fit beside it, else the root in the middle with the children around it.
  const zoom = READABLE_ZOOM;
  const x = width * MARGIN - root.x * zoom;
  const top = Math.min(root.y, ...children.slice(0, 1).map((c) => c.y));
  if ((root.y + root.height - top) * zoom <= height * (1 - 2 * MARGIN)) return { zoom, x, y: height * MARGIN - top * zoom };
  return { zoom, x, y: height / 2 - (root.y + root.height / 2) * zoom };
}
