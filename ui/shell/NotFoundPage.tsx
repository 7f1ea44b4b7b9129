import { Moon, Sun } from "lucide-react";

import { TOOL_ROUTES } from "./routes";
import { useTheme } from "./theme";

export function NotFoundPage() {
  const { theme, toggleTheme } = useTheme();
  return (
    <section className="page page--not-found">
      <h1>404 — Page not found</h1>
      <p>The page you are looking for does not exist or may have been moved.</p>
      <p className="not-found__actions">
        <a className="not-found__back" href={TOOL_ROUTES.viewer}>Back to app</a>
        <button type="button" className="icon-button" onClick={toggleTheme}
          aria-label={theme === "dark" ? "Switch to light mode" : "Switch to dark mode"}>
          {theme === "dark" ? <Sun size={16} aria-hidden /> : <Moon size={16} aria-hidden />}
        </button>
      </p>
    </section>
  );
}
