import { useEffect } from "react";

import { PageChangeIndicator } from "../bridge/PageChangeIndicator";
import { HostMessage } from "../bridge/protocol";
import { useHostMessage } from "../bridge/useHostMessage";
import { ToolPage } from "../tools/ToolPage";
import { ViewerPage } from "../workspace/ViewerPage";
import { storePendingViewTab } from "./desktopViewTab";
import { NotFoundPage } from "./NotFoundPage";
import { TOOL_ROUTES, pageOf } from "./routes";
import { followLinksInPage, navigate, useLocationPath } from "./router";

const TOOL_TITLES = {
  "json-diff": "JSON Diff",
  "json-schema": "JSON Schema",
  "json-types": "Types",
  "encoder-decoder": "Encoder / Decoder",
  "jwt-decoder": "JWT Decoder",
  "compare-view": "Text Compare",
} as const;

// Every page renders inside this one component; it answers the host's navigation messages
// for the whole window.
export function Shell() {
  const path = useLocationPath();
  const page = pageOf(path);

  useEffect(() => followLinksInPage(), []);

  useHostMessage(HostMessage.navigate, (payload) => {
    if (typeof payload === "string" && payload.startsWith("/")) navigate(payload);
  });
  // On the viewer page the workspace takes view changes itself.
  useHostMessage(
    HostMessage.viewTab,
    (payload) => {
      if (typeof payload !== "string") return;
      storePendingViewTab(payload);
      navigate(TOOL_ROUTES.viewer);
    },
    page !== "viewer",
  );

  return (
    <div className="shell" data-page={page}>
      <nav className="shell__nav" aria-label="Pages">
        <a href={TOOL_ROUTES.viewer}>JSON Viewer</a>
        {Object.entries(TOOL_TITLES).map(([tool, title]) => (
          <a key={tool} href={TOOL_ROUTES[tool as keyof typeof TOOL_TITLES]}>
            {title}
          </a>
        ))}
      </nav>
      <main className="shell__page">
        {page === "viewer" ? (
          <ViewerPage />
        ) : page === "not-found" ? (
          <NotFoundPage />
        ) : (
          <ToolPage key={page} title={TOOL_TITLES[page]} />
        )}
      </main>
      <PageChangeIndicator route={path} />
    </div>
  );
}
