import { Search, X } from "lucide-react";
import type { RefObject } from "react";

interface SearchBarProps {
  searchQuery: string;
  onSearchChange(query: string): void;
  onClear(): void;
  onClose(): void;
  isVisible: boolean;
  hasResults: boolean;
  inputRef: RefObject<HTMLInputElement>;
}

// The tree's search bar: the text, its status and the clear and close buttons.
export function SearchBar({ searchQuery, onSearchChange, onClear, onClose, isVisible, hasResults, inputRef }: SearchBarProps) {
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
      <button type="button" className="tree-search__button" title="Close Search" aria-label="Close Search" onClick={onClose}>
        <X size={14} />
      </button>
    </div>
  );
}
