// The one way any page raises a notification. The shell's notification area subscribes and
// draws them; pages never talk to the drawing library directly.

import { failureText } from '../bridge/bridgeError';

export type NoticeKind = 'information' | 'success' | 'warning' | 'error';

export interface NoticeOptions {
  /** How long the notice stays; 3000 ms unless a caller needs otherwise. */
  durationMs?: number;
  /** Link-styled buttons under the text, such as the invalid-JSON notice's auto-fix link. */
  actions?: { label: string; run: () => void }[];
}

export interface Notice {
  kind: NoticeKind;
  text: string;
  options: NoticeOptions;
}

type Listener = (notice: Notice) => void;
const listeners = new Set<Listener>();

export function notify(kind: NoticeKind, text: string, options: NoticeOptions = {}): void {
  for (const listener of listeners) listener({ kind, text, options });
}

/** Subscribes to notices; returns the unsubscribe function. */
export function onNotice(listener: Listener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}

/** Raises the error notice for a failed host or engine call: its text, or the fallback when it carries none. */
export function notifyFailure(failure: unknown, fallback: string): void {
  notify('error', failureText(failure) || fallback);
}
