import type { ParseOutcome } from "../bridge/engine";

// What a caller gets whose answer no longer matters: no document.
export const staleOutcome = (outcome: ParseOutcome): ParseOutcome => ({ data: null, error: "stale", durationMs: outcome.durationMs });

// Parses of one text version asked for while one runs share it: a huge text's second parse
// would cost seconds and as much memory again. `run` parses once; its `current` says whether
// any caller still wants the answer. Each caller whose own `current` is false by then gets a
// stale outcome, without the document.
export class SharedParse {
  private running: { version: number; callers: (() => boolean)[]; outcome: Promise<ParseOutcome> } | null = null;

  constructor(private readonly run: (current: () => boolean) => Promise<ParseOutcome>) {}

  async parse(version: number, current: () => boolean): Promise<ParseOutcome> {
    let shared = this.running;
    if (shared?.version === version) {
      shared.callers.push(current);
    } else {
      const callers = [current];
      const mine = { version, callers, outcome: this.run(() => callers.some((caller) => caller())) };
      this.running = mine;
      void mine.outcome.finally(() => {
        if (this.running === mine) this.running = null;
      });
      shared = mine;
    }
    const outcome = await shared.outcome;
    return current() ? outcome : staleOutcome(outcome);
  }
}
