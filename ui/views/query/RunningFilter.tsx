import { Loader2, Square } from "lucide-react";
import { useEffect, useState } from "react";

// A jq run in progress: how long it has run, and Stop, which ends it at once.
export function RunningFilter({ since, onStop }: { since: number; onStop(): void }) {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = window.setInterval(() => setNow(Date.now()), 100);
    return () => window.clearInterval(timer);
  }, []);
  const seconds = Math.max(0, now - since) / 1000;
  return (
    <div className="query__running" role="status">
      <Loader2 size={14} className="spin" aria-hidden="true" />
      <span>{`Running for ${seconds.toFixed(1)} s`}</span>
      <button type="button" className="query__button query__button--stop" title="Stop the running filter" onClick={onStop}>
        <Square size={12} aria-hidden="true" />
        Stop
      </button>
    </div>
  );
}
