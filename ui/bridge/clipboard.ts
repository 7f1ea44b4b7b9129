// The system clipboard's text. In the desktop program the host reads and writes it: the web
// view's own clipboard reads only some of the text forms other programs offer. Elsewhere
// the browser's clipboard serves.

import { callBridge, isDesktopHost } from "./host";

/** Rejects when the clipboard holds no text or cannot be read. */
export function readClipboardText(): Promise<string> {
  if (isDesktopHost()) return callBridge("clipboard.read_text", {});
  return navigator.clipboard.readText();
}

export async function writeClipboardText(text: string): Promise<void> {
  if (isDesktopHost()) await callBridge("clipboard.write_text", {}, text);
  else await navigator.clipboard.writeText(text);
}
