// The layout's budget after its warm-up: one tick per frame for a number of frames or a
// span of time, whichever ends first; a drag starts the budget over.
export class Cooldown {
  private ticks = 0;
  private startedAt: number;

  constructor(
    private readonly maxTicks: number,
    private readonly maxMs: number,
    now: number,
  ) {
    this.startedAt = now;
  }

  restart(now: number): void {
    this.ticks = 0;
    this.startedAt = now;
  }

  /** Whether another tick may run at `now`; counts it when it may. */
  take(now: number): boolean {
    if (this.ticks >= this.maxTicks || now - this.startedAt > this.maxMs) return false;
    ++this.ticks;
    return true;
  }
}
