import { createContext } from "react";

// What every table in the view shares: the document, the view state and the two changes.
export interface TableContextValue {
  handle: number;
  open: Record<string, boolean>;
  showAll: string[];
  setOpen(location: string, open: boolean): void;
  showAllRows(location: string): void;
}

export const TableContext = createContext<TableContextValue | null>(null);
