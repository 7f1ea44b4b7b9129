import { createRoot } from "react-dom/client";

import { callBridge, isDesktopHost } from "./bridge/host";
import "./shell/fonts";
import { Shell } from "./shell/Shell";
import { loadRules, startStore } from "./state/signals";
import "./shell/shell.css";

const root = document.getElementById("root");
if (root !== null) {
  startStore();
  // The controls follow the program's rules, so the page is drawn once they are in.
  void loadRules().then(() => {
    createRoot(root).render(<Shell />);
    // Two frames after the first render the page is on screen; the host notes it.
    requestAnimationFrame(() =>
      requestAnimationFrame(() => {
        if (isDesktopHost()) void callBridge("ui.first_paint", {}).catch(() => {});
      }),
    );
  });
}
