import { TOOL_ROUTES } from "./routes";

export function NotFoundPage() {
  return (
    <section className="page page--not-found">
      <h1>Page not found</h1>
      <p>
        <a href={TOOL_ROUTES.viewer}>Back to the JSON Viewer</a>
      </p>
    </section>
  );
}
