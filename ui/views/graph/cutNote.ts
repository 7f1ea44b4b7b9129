import type { GraphModel } from "../../bridge/viewModels";

// What a cut graph leaves out and what shows it whole: a lower depth when one fits, else
// another view, when the root's own children are already too many.
export function cutNote(model: Extract<GraphModel, { truncated: true }>, depth: number): string {
  const shown = `Showing the first ${model.nodes.length.toLocaleString("en-US")} of ${model.uncutNodes.toLocaleString("en-US")} nodes`;
  if (model.wholeDepth > 0) return `${shown} at depth ${depth}. Set the depth to ${model.wholeDepth} to see the whole graph.`;
  const children = model.nodes[0].childCount.toLocaleString("en-US");
  return `${shown}: the root alone has ${children} children, more than the graph can draw. Use Tree or Table to see them all.`;
}
