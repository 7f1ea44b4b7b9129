import type { DiffEntry } from "../../bridge/toolTexts";
import { VirtualList } from "../shared/VirtualList";
import { modifiedPair, shownPath } from "./diffText";

function EntryCard({ entry }: { entry: DiffEntry }) {
  let line;
  if (entry.type === "modified") {
    const { left, right } = modifiedPair(entry);
    line = (
      <>
        Changed from <span className="diff-card__old">{left}</span> to <span className="diff-card__new">{right}</span>
      </>
    );
  } else {
    line = `${entry.type === "added" ? "Added:" : "Removed:"} ${entry.value as string}`;
  }
  return (
    <div className={`diff-card diff-card--${entry.type}`}>
      <div className="diff-card__path">{shownPath(entry.path)}</div>
      <div className="diff-card__change">{line}</div>
    </div>
  );
}

export function DiffList({ entries, fontFamily }: { entries: DiffEntry[]; fontFamily: string }) {
  return <VirtualList count={entries.length} className="diff-list" fontFamily={fontFamily} render={(index) => <EntryCard entry={entries[index]} />} />;
}
