// Sends a page's text edits to the engine one call at a time. While a call is out, later
// edits only replace the waiting text of their side, so a burst of typing in a large
// document costs one call per side; an answer counts only when no newer edit waits behind it.

export interface EditSender<S extends string> {
  edit(side: S, text: string): void;
  close(): void;
}

export function createEditSender<S extends string, A>(
  send: (side: S, version: number, text: string) => Promise<A>,
  onAnswer: (answer: A) => void,
  onFailure: (failure: unknown) => void,
): EditSender<S> {
  const waiting = new Map<S, string>();
  let version = 0;
  let busy = false;
  let closed = false;

  const settle = (deliver: () => void) => {
    busy = false;
    if (closed) return;
    if (waiting.size === 0) deliver();
    else pump();
  };
  const pump = () => {
    if (busy || closed) return;
    const next = waiting.entries().next();
    if (next.done === true) return;
    const [side, text] = next.value;
    waiting.delete(side);
    busy = true;
    version += 1;
    send(side, version, text).then(
      (answer) => settle(() => onAnswer(answer)),
      (failure: unknown) => settle(() => onFailure(failure)),
    );
  };

  return {
    edit(side, text) {
      waiting.set(side, text);
      pump();
    },
    close() {
      closed = true;
      waiting.clear();
    },
  };
}
