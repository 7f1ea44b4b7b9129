// Carries a tool page's texts to the host's mirrors of them, one call at a time. While a call
// is out, later steps wait: an edit made on the version a waiting edit of its side makes
// joins it (their changes travel as one list), and a whole text replaces whatever of its
// side waits, so a burst of typing costs one call per side. Only a call with nothing waiting
// behind it asks for the engine's answer, and an answer counts only when nothing waits
// behind it when it arrives: the latest edit wins.

import type { StepAnswer, TextStep } from "../bridge/toolTexts";
import type { MirrorPort } from "../workspace/documentSync";

export interface EditSender<S extends string> {
  // The mirror of one side, for that side's DocumentSync.
  port(side: S): MirrorPort;
  close(): void;
}

interface Waiting<S> {
  side: S;
  step: TextStep;
  settled: ((accepted: boolean) => void)[];
}

export function createEditSender<S extends string, A>(
  send: (side: S, step: TextStep, answer: boolean) => Promise<StepAnswer<A>>,
  onAnswer: (answer: A) => void,
): EditSender<S> {
  let waiting: Waiting<S>[] = [];
  let busy = false;
  let closed = false;

  const pump = () => {
    if (busy || closed) return;
    const next = waiting.shift();
    if (next === undefined) return;
    busy = true;
    const settle = (accepted: boolean, answer: A | null) => {
      busy = false;
      if (closed) return;
      for (const done of next.settled) done(accepted);
      if (waiting.length === 0 && answer !== null) onAnswer(answer);
      pump();
    };
    // A failed call leaves the last answer standing; the text is not resent for it.
    send(next.side, next.step, waiting.length === 0).then(
      (reply) => settle(reply.accepted, reply.answer),
      () => settle(true, null),
    );
  };

  const take = (side: S, step: TextStep, settled: (accepted: boolean) => void) => {
    if (closed) return;
    if (step.kind === "set") {
      // A whole text makes the waiting steps of its side moot.
      for (const w of waiting) if (w.side === side) w.settled.forEach((done) => done(true));
      waiting = waiting.filter((w) => w.side !== side);
    } else {
      const last = [...waiting].reverse().find((w) => w.side === side);
      if (last?.step.kind === "edit" && last.step.version === step.base) {
        last.step = { kind: "edit", base: last.step.base, version: step.version, changes: [...last.step.changes, ...step.changes] };
        last.settled.push(settled);
        return;
      }
    }
    waiting.push({ side, step, settled: [settled] });
    pump();
  };

  return {
    port: (side) => ({
      edit: (base, version, changes) => new Promise((resolve) => take(side, { kind: "edit", base, version, changes }, resolve)),
      setText: (version, text) => new Promise((resolve) => take(side, { kind: "set", version, text }, () => resolve())),
    }),
    close() {
      closed = true;
      waiting = [];
    },
  };
}
