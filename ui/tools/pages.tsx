import { lazy, Suspense } from "react";

import type { Tool } from "../shell/routes";
import { ToolPage } from "./ToolPage";

// Each page is a chunk of its own, fetched when the page is first opened.
const JsonDiffPage = lazy(() => import("./json-diff/JsonDiffPage"));
const JsonSchemaPage = lazy(() => import("./json-schema/JsonSchemaPage"));
const TypesPage = lazy(() => import("./json-types/TypesPage"));
const EncoderDecoderPage = lazy(() => import("./encoder-decoder/EncoderDecoderPage"));
const JwtDecoderPage = lazy(() => import("./jwt-decoder/JwtDecoderPage"));
const CompareViewPage = lazy(() => import("./compare-view/CompareViewPage"));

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
    case "json-diff":
      return <Suspense fallback={null}><JsonDiffPage /></Suspense>;
    case "json-schema":
      return <Suspense fallback={null}><JsonSchemaPage /></Suspense>;
    case "json-types":
      return <Suspense fallback={null}><TypesPage /></Suspense>;
    case "encoder-decoder":
      return <Suspense fallback={null}><EncoderDecoderPage /></Suspense>;
    case "jwt-decoder":
      return <Suspense fallback={null}><JwtDecoderPage /></Suspense>;
    case "compare-view":
      return <Suspense fallback={null}><CompareViewPage /></Suspense>;
    default:
      return <ToolPage title={TOOL_TITLES[tool]} />;
  }
}
