import type { DiffEntry, PagedList } from "../../bridge/toolTexts";
import { openableCard } from "../shared/openableCard";
import { usePagedList, type FetchItems } from "../shared/usePagedList";
import { VirtualList } from "../shared/VirtualList";
import { modifiedPair, shownPath } from "./diffText";

function EntryCard({ entry, onOpen }: { entry: DiffEntry | undefined; onOpen: (entry: DiffEntry) => void }) {
  if (entry === undefined) return <div className="diff-card" aria-busy />; // on its way from the host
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
    <div className={`diff-card diff-card--${entry.type}`} {...openableCard(() => onOpen(entry))}>
      <div className="diff-card__path">{shownPath(entry.path)}</div>
      <div className="diff-card__change">{line}</div>
    </div>
  );
}

interface Props {
  differences: PagedList<DiffEntry>;
  fetchItems: FetchItems;
  fontFamily: string;
  onOpen: (entry: DiffEntry) => void; // a card was clicked or Entered
}

export function DiffList({ differences, fetchItems, fontFamily, onOpen }: Props) {
  const { item, onRange } = usePagedList(differences, fetchItems);
  return (
    <VirtualList count={differences.count} className="diff-list" fontFamily={fontFamily} onRange={onRange}
      render={(index) => <EntryCard entry={item(index)} onOpen={onOpen} />} />
  );
}
