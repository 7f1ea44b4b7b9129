import type { Tool } from "../shell/routes";
import { CompareViewPage } from "./compare-view/CompareViewPage";
import { EncoderDecoderPage } from "./encoder-decoder/EncoderDecoderPage";
import { TypesPage } from "./json-types/TypesPage";
import { JwtDecoderPage } from "./jwt-decoder/JwtDecoderPage";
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
    case "json-types":
      return <TypesPage />;
    case "encoder-decoder":
      return <EncoderDecoderPage />;
    case "jwt-decoder":
      return <JwtDecoderPage />;
    case "compare-view":
      return <CompareViewPage />;
    default:
      return <ToolPage title={TOOL_TITLES[tool]} />;
  }
}
