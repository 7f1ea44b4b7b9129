// Carries a tool page's texts to the host's mirrors of them, one call at a time. While a call
// is out, later steps wait: an edit made on the version a waiting edit of its side makes
// joins it (their changes travel as one list), and a whole text replaces whatever of its
// side waits, so a burst of typing costs one call per side. Only a call with nothing waiting
// behind it asks for the engine's answer, and an answer counts only when nothing waits
// behind it when it arrives: the latest edit wins. The page's actions on the host's copies
// take their turn in the same line, so they find every edit made before them.

import type { StepAnswer, TextStep } from "../bridge/toolTexts";
import type { MirrorPort } from "../workspace/documentSync";

export interface EditSender<S extends string, A> {
  // The mirror of one side, for that side's DocumentSync.
  port(side: S): MirrorPort;
  // Runs an action after the steps waiting before it; `answer` says whether to ask for the
  // engine's answer, which counts as a step's does.
  run<T extends { answer: A | null }>(action: (answer: boolean) => Promise<T>): Promise<T>;
  close(): void;
}

type Waiting<S, A> =
  | { kind: "step"; side: S; step: TextStep; settled: ((accepted: boolean) => void)[] }
  | { kind: "action"; start: (answer: boolean) => Promise<{ answer: A | null }> };

export function createEditSender<S extends string, A>(
  send: (side: S, step: TextStep, answer: boolean) => Promise<StepAnswer<A>>,
  onAnswer: (answer: A) => void,
): EditSender<S, A> {
  let waiting: Waiting<S, A>[] = [];
  let busy = false;
  let closed = false;

  const done = (answer: A | null) => {
    busy = false;
    if (closed) return;
    if (waiting.length === 0 && answer !== null) onAnswer(answer);
    pump();
  };

  const pump = () => {
    if (busy || closed) return;
    const next = waiting.shift();
    if (next === undefined) return;
    busy = true;
    if (next.kind === "action") {
      void next.start(waiting.length === 0).then(
        (reply) => done(reply.answer),
        () => done(null),
      );
      return;
    }
    // A failed call leaves the last answer standing; the text is not resent for it.
    const settle = (accepted: boolean, answer: A | null) => {
      if (!closed) for (const settled of next.settled) settled(accepted);
      done(answer);
    };
    send(next.side, next.step, waiting.length === 0).then(
      (reply) => settle(reply.accepted, reply.answer),
      () => settle(true, null),
    );
  };

  // The steps still waiting behind the last action: an action must find what came before it.
  const sinceLastAction = () => {
    let from = waiting.length;
    while (from > 0 && waiting[from - 1].kind === "step") from--;
    return { before: waiting.slice(0, from), after: waiting.slice(from) };
  };

  const take = (side: S, step: TextStep, settled: (accepted: boolean) => void) => {
    if (closed) return;
    const { before, after } = sinceLastAction();
    const ofSide = (w: Waiting<S, A>): w is Extract<Waiting<S, A>, { kind: "step" }> => w.kind === "step" && w.side === side;
    if (step.kind === "set") {
      // A whole text makes the waiting steps of its side moot.
      for (const w of after) if (ofSide(w)) w.settled.forEach((moot) => moot(true));
      waiting = [...before, ...after.filter((w) => !ofSide(w))];
    } else {
      const last = after.filter(ofSide).at(-1);
      if (last?.step.kind === "edit" && last.step.version === step.base) {
        last.step = { kind: "edit", base: last.step.base, version: step.version, changes: [...last.step.changes, ...step.changes] };
        last.settled.push(settled);
        return;
      }
    }
    waiting.push({ kind: "step", side, step, settled: [settled] });
    pump();
  };

  return {
    port: (side) => ({
      edit: (base, version, changes) => new Promise((resolve) => take(side, { kind: "edit", base, version, changes }, resolve)),
      setText: (version, text) => new Promise((resolve) => take(side, { kind: "set", version, text }, () => resolve())),
    }),
    run: (action) =>
      new Promise((resolve, reject) => {
        if (closed) return reject(new Error("The page has closed."));
        const start = (answer: boolean) => {
          const reply = action(answer);
          reply.then(resolve, reject);
          return reply;
        };
        waiting.push({ kind: "action", start });
        pump();
      }),
    close() {
      closed = true;
      waiting = [];
    },
  };
}
