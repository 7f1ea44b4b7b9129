// The page shown: the path of the one document's history entry. Page changes push history
// entries, no reload, so the shell's bridge subscriptions stay.

import type { Slice } from "./slice";

export interface RouteSlice {
  path: string;
  navigate(path: string): void;
  /** The user moved back or forward in the page history. */
  followHistory(): void;
}

function currentPath(): string {
  return typeof window === "undefined" ? "/" : window.location.pathname;
}

export const createRouteSlice: Slice<RouteSlice> = (set) => ({
  path: currentPath(),
  navigate(path) {
    if (path === window.location.pathname) return;
    window.history.pushState(null, "", path);
    set({ path: currentPath() });
  },
  followHistory: () => set({ path: currentPath() }),
});
