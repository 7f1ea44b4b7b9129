// Where the graph's layout starts: every node's children sit around it on a sunflower
// spiral, each given room by the size of its own subtree, so the first drawing already
// shows the document's shape at about the spread the forces would give it, and the force
// ticks after it only relax it.

export const LINK_DISTANCE = 30;
// The room a lone node takes, as a radius; a subtree's room holds its nodes' rooms.
const NODE_ROOM = LINK_DISTANCE / 2;
// How much more room a subtree takes than its nodes' rooms add up to: discs do not tile.
const PACKING = 1.1;
const GOLDEN_ANGLE = Math.PI * (3 - Math.sqrt(5));

/**
 * Positions [x0, y0, x1, y1, ...] for a tree whose nodes come in depth-first visiting order,
 * node 0 the root, given as (parent, child) index pairs.
 */
export function seedPositions(nodeCount: number, pairs: Uint32Array): Float64Array {
  const parent = new Int32Array(nodeCount).fill(-1);
  for (let i = 0; i < pairs.length; i += 2) parent[pairs[i + 1]] = pairs[i];
  // Rooms as squared radii, so rooms add up as areas do. Children come after their parent,
  // so one backward pass sees every subtree whole before its parent.
  const room = new Float64Array(nodeCount).fill(NODE_ROOM * NODE_ROOM);
  for (let i = nodeCount - 1; i >= 0; --i) {
    room[i] *= PACKING * PACKING;
    if (parent[i] >= 0) room[parent[i]] += room[i];
  }
  // Forward: a parent is placed before its children; each child goes out by the area its
  // parent and the earlier children already fill.
  const out = new Float64Array(nodeCount * 2);
  const filled = new Float64Array(nodeCount).fill(NODE_ROOM * NODE_ROOM);
  const placedChildren = new Uint32Array(nodeCount);
  for (let i = 0; i < nodeCount; ++i) {
    const p = parent[i];
    if (p < 0) continue; // the root stays at the centre
    const radius = Math.sqrt(filled[p] + room[i] / 2);
    filled[p] += room[i];
    const angle = placedChildren[p]++ * GOLDEN_ANGLE + p; // turned per parent, so spirals differ
    out[2 * i] = out[2 * p] + radius * Math.cos(angle);
    out[2 * i + 1] = out[2 * p + 1] + radius * Math.sin(angle);
  }
  return out;
}
