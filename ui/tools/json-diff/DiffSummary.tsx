import { summaryText } from "./diffText";

// Shown while both sides parse: the count, and the colour legend while there is anything.
export function DiffSummary({ count }: { count: number }) {
  return (
    <div className="diff-summary" role="status">
      <span className={count === 0 ? "diff-summary__none" : "diff-summary__count"}>{summaryText(count)}</span>
      {count > 0 && (
        <span className="diff-summary__legend">
          <span className="diff-legend diff-legend--removed">Removed</span>
          <span className="diff-legend diff-legend--added">Added</span>
          <span className="diff-legend diff-legend--modified">Modified</span>
        </span>
      )}
    </div>
  );
}
