import type { DiffEntry } from "../../bridge/toolTexts";

// "No differences", "1 difference found", "3 differences found".
export function summaryText(count: number): string {
  return count === 0 ? "No differences" : `${count} difference${count === 1 ? "" : "s"} found`;
}

// The root's empty path is shown as "(root)".
export function shownPath(path: string): string {
  return path === "" ? "(root)" : path;
}

// Values are shown compact; the browser's writer has the program's compact rules.
export function compactText(value: unknown): string {
  return JSON.stringify(value) ?? "null";
}

export function modifiedPair(entry: DiffEntry): { left: unknown; right: unknown } {
  return entry.value as { left: unknown; right: unknown };
}
