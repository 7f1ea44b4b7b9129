import { create } from "zustand";

// What the workspace keeps of the tree across view changes: the selected location and the
// search bar's visibility and text.
interface TreeViewState {
  selectedPath: string;
  searchOpen: boolean;
  searchQuery: string;
  select(path: string): void;
  openSearch(): void;
  closeSearch(): void;
  setQuery(query: string): void;
}

export const useTreeStore = create<TreeViewState>((set) => ({
  selectedPath: "$",
  searchOpen: false,
  searchQuery: "",
  select: (selectedPath) => set({ selectedPath }),
  openSearch: () => set({ searchOpen: true }),
  closeSearch: () => set({ searchOpen: false, searchQuery: "" }),
  setQuery: (searchQuery) => set({ searchQuery }),
}));
