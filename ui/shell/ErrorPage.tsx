import { Component, type ReactNode } from "react";

interface State {
  error: Error | null;
}

/** Catches a page's rendering failure and offers to render it again. */
export class ErrorBoundary extends Component<{ children: ReactNode }, State> {
  state: State = { error: null };

  static getDerivedStateFromError(error: unknown): State {
    return { error: error instanceof Error ? error : new Error(String(error ?? "")) };
  }

  render() {
    const { error } = this.state;
    if (error === null) return this.props.children;
    return (
      <section className="error-page" role="alert">
        <h1>Something went wrong</h1>
        <p>{error.message || "An unexpected error occurred."}</p>
        <button type="button" onClick={() => this.setState({ error: null })}>Try again</button>
      </section>
    );
  }
}
