import { useEffect, useRef, useState } from "react";

import { pageOf } from "../shell/routes";
import { PAGE_CHANGE_TIMEOUT_MS, pageChangeDestination } from "./pageChange";

// Covers the window with a skeleton of the workspace while the interface moves to another
// page. `route` is the path shown; any change of it ends the wait.
export function PageChangeIndicator({ route }: { route: string }) {
  const [pending, setPending] = useState<string | null>(null);
  const shown = useRef(route);
  shown.current = route;

  useEffect(() => setPending(null), [route]);

  useEffect(() => {
    if (pending === null) return undefined;
    const timer = window.setTimeout(() => setPending(null), PAGE_CHANGE_TIMEOUT_MS);
    return () => window.clearTimeout(timer);
  }, [pending]);

  useEffect(() => {
    const onClick = (event: MouseEvent) => {
      const destination = pageChangeDestination(event, window.location);
      if (destination !== null) setPending(destination);
    };
    // The store may have followed the history first: then the new page is already drawn and
    // nothing is pending.
    const onHistory = () => {
      if (window.location.pathname !== shown.current) setPending(window.location.pathname);
    };
    document.addEventListener("click", onClick, true);
    window.addEventListener("popstate", onHistory);
    return () => {
      document.removeEventListener("click", onClick, true);
      window.removeEventListener("popstate", onHistory);
    };
  }, []);

  if (pending === null) return null;
  const label = pageOf(pending) === "viewer" ? "Loading workspace" : "Loading page";
  return (
    <div className="page-change" role="status" aria-busy="true" aria-label={label}>
      <div className="page-change__header" />
      <div className="page-change__toolbar" />
      <div className="page-change__panes">
        {[0, 1].map((pane) => (
          <div key={pane} className="page-change__pane">
            {[90, 70, 80, 50].map((width, row) => (
              <div key={row} className="page-change__bar" style={{ width: `${width}%` }} />
            ))}
          </div>
        ))}
      </div>
    </div>
  );
}
