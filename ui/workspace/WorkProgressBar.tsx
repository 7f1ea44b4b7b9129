import type { WorkProgress } from "../bridge/protocol";
import { sizeText } from "./bigText/bigTextModel";

interface WorkProgressBarProps {
  progress: WorkProgress;
  onCancel: () => void; // stops a parse; a read runs to its end
}

// "Parsing… 312.4 MB of 1.0 GB (31%)": the host's read or parse as it goes, with Cancel for
// a parse.
export function WorkProgressBar({ progress, onCancel }: WorkProgressBarProps) {
  const { stage, done, total } = progress;
  const percent = total > 0 ? Math.min(100, Math.floor((done / total) * 100)) : 0;
  const label = stage === "reading" ? "Reading file…" : "Parsing…";
  return (
    <div className="work-progress" role="status" data-stage={stage}>
      <span className="work-progress__label">
        {label} {sizeText(done)} of {sizeText(total)} ({percent}%)
      </span>
      <progress className="work-progress__bar" aria-label={label} max={100} value={percent} />
      {stage === "parsing" && (
        <button type="button" className="work-progress__cancel" onClick={onCancel}>
          Cancel
        </button>
      )}
    </div>
  );
}
