import { useCallback, useEffect, useRef, useState } from "react";

import { closeTextSession, openTextSession } from "../../bridge/toolTexts";
import { createEditSender, type EditSender } from "../editSender";

// A tool page's texts as the engine holds them: edits go out through one sender, the
// latest answer is kept, and the host's session ends with the page.
export function useEditSession<S extends string, A>(
  send: (session: number, side: S, version: number, text: string) => Promise<A>,
  initial: A,
): { answer: A; edit: (side: S, text: string) => void } {
  const [answer, setAnswer] = useState(initial);
  const sender = useRef<EditSender<S> | null>(null);

  useEffect(() => {
    const session = openTextSession();
    // A failed check leaves the last answer standing; typing goes on.
    const created = createEditSender<S, A>((side, version, text) => session.then((id) => send(id, side, version, text)), setAnswer, () => {});
    sender.current = created;
    return () => {
      created.close();
      sender.current = null;
      void session.then(closeTextSession, () => {});
    };
    // The send function is a module-level call; one session per page.
  }, []);

  const edit = useCallback((side: S, text: string) => sender.current?.edit(side, text), []);
  return { answer, edit };
}
