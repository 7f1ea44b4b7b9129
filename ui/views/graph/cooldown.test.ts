import assert from "node:assert/strict";
import { test } from "node:test";

import { Cooldown } from "./cooldown";

test("the cool-down allows its ticks until the tick count or the time runs out, and a drag starts it over", () => {
  // [ticks taken before, ms since the start, allowed]
  const cases: [number, number, boolean][] = [
    [0, 0, true],
    [99, 1000, true],
    [100, 1000, false],
    [10, 15000, true],
    [10, 15001, false],
  ];
  for (const [taken, elapsed, allowed] of cases) {
    const cooldown = new Cooldown(100, 15000, 0);
    for (let i = 0; i < taken; ++i) assert.ok(cooldown.take(0));
    assert.equal(cooldown.take(elapsed), allowed, `${taken} ticks, ${elapsed} ms`);
  }

  const cooldown = new Cooldown(100, 15000, 0);
  while (cooldown.take(10));
  cooldown.restart(20000);
  assert.ok(cooldown.take(20001), "a drag gives the layout its budget again");
});
