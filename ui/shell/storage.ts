// The interface's persistent key-value storage. Reading never fails (an unavailable storage
// reads as empty) and a refused write is ignored: preferences then last only for the page.

export function readKey(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function writeKey(key: string, value: string): void {
  try {
    window.localStorage.setItem(key, value);
  } catch {
    // Refused: the page keeps its own copy.
  }
}

