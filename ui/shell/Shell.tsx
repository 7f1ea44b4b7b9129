import { useEffect } from "react";

import { PageChangeIndicator } from "../bridge/PageChangeIndicator";
import { UpdateDialog } from "../bridge/update/UpdateDialog";
import { ToolPageOf } from "../tools/pages";
import { ViewerPage } from "../workspace/ViewerPage";
import { useCommandKeys } from "./commands/useCommandKeys";
import { ErrorBoundary } from "./ErrorPage";
import { Header } from "./Header";
import { NotFoundPage } from "./NotFoundPage";
import { Notifications } from "./Notifications";
import { TOOL_ROUTES, pageOf } from "./routes";
import { followLinksInPage, useLocationPath } from "./router";

// Every page renders inside this one component, under the header, beside the notification
// area; it takes the command keys for the whole window.
export function Shell() {
  const path = useLocationPath();
  const page = pageOf(path);

  useEffect(() => followLinksInPage(), []);
  useCommandKeys();

  return (
    <div className="shell" data-page={page}>
      {/* A header of its own for each page: its menus and panel start closed there. */}
      <Header key={page} path={page === "not-found" ? path : TOOL_ROUTES[page]} />
      <main className="shell__page">
        <ErrorBoundary key={page}>
          {page === "viewer" ? (
            <ViewerPage />
          ) : page === "not-found" ? (
            <NotFoundPage />
          ) : (
            <ToolPageOf key={page} tool={page} />
          )}
        </ErrorBoundary>
      </main>
      <Notifications />
      <UpdateDialog />
      <PageChangeIndicator route={path} />
    </div>
  );
}
