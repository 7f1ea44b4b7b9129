import { useEffect, useState } from "react";

import type { FileWriteProgress } from "../bridge/protocol";
import type { WorkspaceCalls } from "../bridge/workspace";
import { useAppStore } from "../state/store";
import { sizeText } from "./bigText/bigTextModel";

const POLL_MS = 200;
const TITLES = { save: "Saving", export: "Exporting" } as const;

// The save or export the host is writing: how far it is, and a Cancel that leaves the file as
// it was. It shows once the host has begun writing (after the save dialog).
export function FileWriteBar({ calls }: { calls: WorkspaceCalls }) {
  const writing = useAppStore((s) => s.document.writing);
  const [progress, setProgress] = useState<FileWriteProgress | null>(null);
  const [cancelling, setCancelling] = useState(false);

  useEffect(() => {
    setProgress(null);
    setCancelling(false);
    if (writing === null) return undefined;
    let current = true;
    const poll = async () => {
      const answer = await calls.writeProgress().catch(() => null);
      if (!current) return;
      setProgress(answer);
      timer = window.setTimeout(() => void poll(), POLL_MS);
    };
    let timer = window.setTimeout(() => void poll(), POLL_MS);
    return () => {
      current = false;
      window.clearTimeout(timer);
    };
  }, [writing, calls]);

  if (writing === null || progress === null) return null;
  const title = TITLES[writing];
  const known = progress.total > 0;
  const done = known ? `${Math.floor((progress.written / progress.total) * 100)} %, ${sizeText(progress.written)} of ${sizeText(progress.total)}` : `${sizeText(progress.written)} written`;
  return (
    <div className="file-write" role="status" aria-label={`${title} file`}>
      <div className="file-write__text">
        <strong>{title}…</strong> <span>{done}</span>
      </div>
      <progress className="file-write__bar" aria-label={`${title} progress`} {...(known ? { max: progress.total, value: progress.written } : {})} />
      <button
        type="button"
        className="file-write__cancel"
        disabled={cancelling}
        onClick={() => {
          setCancelling(true);
          void calls.cancelWrite();
        }}
      >
        Cancel
      </button>
    </div>
  );
}
