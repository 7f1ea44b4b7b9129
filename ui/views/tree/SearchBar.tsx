import { ChevronDown, ChevronUp, Search, X } from "lucide-react";
import type { RefObject } from "react";

interface SearchBarProps {
  searchQuery: string;
  onSearchChange(query: string): void;
  onClear(): void;
  onClose(): void;
  isVisible: boolean;
  hasResults: boolean;
  matchCount: number;
  ordinal: number | null; // the place of the match last stepped to
  onStep(forward: boolean): void;
  inputRef: RefObject<HTMLInputElement>;
}

function countText(matchCount: number, ordinal: number | null): string {
  if (ordinal !== null) return `${ordinal.toLocaleString()} of ${matchCount.toLocaleString()}`;
  return `${matchCount.toLocaleString()} ${matchCount === 1 ? "match" : "matches"}`;
}

// The tree's search bar: the text, its status, the match count with next and previous
// (Enter, Shift+Enter), and the clear and close buttons.
export function SearchBar(props: SearchBarProps) {
  const { searchQuery, onSearchChange, onClear, onClose, isVisible, hasResults, matchCount, ordinal, onStep, inputRef } = props;
  if (!isVisible) return null;
  const blank = searchQuery.trim() === "";
  const status = blank ? "Viewing full document" : hasResults ? "Viewing filtered results" : "No results found";
  return (
    <div className="tree-search" role="search">
      <Search size={14} aria-hidden="true" />
      <input
        ref={inputRef}
        className={`tree-search__input${blank ? "" : " tree-search__input--active"}`}
        value={searchQuery}
        placeholder="Search keys or values..."
        aria-label="Search keys or values"
        onChange={(event) => onSearchChange(event.target.value)}
        onKeyDown={(event) => {
          if (event.key !== "Enter" || blank) return;
          event.preventDefault();
          onStep(!event.shiftKey);
        }}
      />
      {searchQuery !== "" && (
        <button
          type="button"
          className="tree-search__button"
          aria-label="Clear search"
          onClick={() => {
            onClear();
            inputRef.current?.focus();
          }}
        >
          <X size={14} />
        </button>
      )}
      <span className={`tree-search__status${!blank && !hasResults ? " tree-search__status--none" : ""}`} role="status">
        {status}
      </span>
      {!blank && (
        <>
          <span className="tree-search__count" aria-live="polite">
            {countText(matchCount, ordinal)}
          </span>
          <button type="button" className="tree-search__button" title="Previous match (Shift+Enter)" aria-label="Previous match"
            disabled={matchCount === 0} onClick={() => onStep(false)}>
            <ChevronUp size={14} />
          </button>
          <button type="button" className="tree-search__button" title="Next match (Enter)" aria-label="Next match"
            disabled={matchCount === 0} onClick={() => onStep(true)}>
            <ChevronDown size={14} />
          </button>
        </>
      )}
      <button type="button" className="tree-search__button" title="Close Search" aria-label="Close Search" onClick={onClose}>
        <X size={14} />
      </button>
    </div>
  );
}
