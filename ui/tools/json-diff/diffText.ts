import type { DiffEntry } from "../../bridge/toolTexts";

// "No differences", "1 difference found", "3 differences found".
export function summaryText(count: number): string {
  return count === 0 ? "No differences" : `${count} difference${count === 1 ? "" : "s"} found`;
}

// The root's empty path is shown as "(root)".
export function shownPath(path: string): string {
  return path === "" ? "(root)" : path;
}

export function modifiedPair(entry: DiffEntry): { left: string; right: string } {
  return entry.value as { left: string; right: string };
}
