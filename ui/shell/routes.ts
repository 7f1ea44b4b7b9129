// The interface's pages and their paths.

export const TOOL_ROUTES = {
  viewer: "/",
  "json-diff": "/json-diff",
  "json-schema": "/json-schema",
  "json-types": "/json-types",
  "encoder-decoder": "/encoder-decoder",
  "jwt-decoder": "/jwt-decoder",
  "compare-view": "/compare-view",
} as const;
export type Tool = keyof typeof TOOL_ROUTES;
export const NOT_FOUND_ROUTE = "/404";

export const VIEW_MODES = ["tree", "graph", "node", "table", "viewer", "text", "stats", "jq"] as const;
export type ViewMode = (typeof VIEW_MODES)[number];
export function isViewMode(value: unknown): value is ViewMode {
  return typeof value === "string" && (VIEW_MODES as readonly string[]).includes(value);
}

// The page a path shows. Unknown paths show the viewer, as the stored files do.
export function pageOf(path: string): Tool | "not-found" {
  const trimmed = path.length > 1 ? path.replace(/\/+$/, "").replace(/\/index(\.html)?$/, "") || "/" : path;
  if (trimmed === NOT_FOUND_ROUTE || trimmed === "/_not-found") return "not-found";
  for (const [tool, route] of Object.entries(TOOL_ROUTES)) {
    if (route === trimmed) return tool as Tool;
  }
  return "viewer";
}
