import type { Tool } from "../shell/routes";
import { ToolPage } from "./ToolPage";

const TOOL_TITLES = {
  "json-diff": "JSON Diff",
  "json-schema": "JSON Schema",
  "json-types": "Types",
  "encoder-decoder": "Encoder / Decoder",
  "jwt-decoder": "JWT Decoder",
  "compare-view": "Text Compare",
} as const;

// The one place that picks the component of a tool page; each tool's folder holds its page.
export function ToolPageOf({ tool }: { tool: Exclude<Tool, "viewer"> }) {
  switch (tool) {
    default:
      return <ToolPage title={TOOL_TITLES[tool]} />;
  }
}
