import assert from "node:assert/strict";
import { test } from "node:test";

import type { ParseOutcome } from "../bridge/engine";
import { SharedParse } from "./sharedParse";

// A parse the test ends when it likes, counting the parses started.
function pendingParses() {
  const ends: ((outcome: ParseOutcome) => void)[] = [];
  const wanted: (() => boolean)[] = [];
  const shared = new SharedParse((current) => {
    wanted.push(current);
    return new Promise((end) => ends.push(end));
  });
  return { shared, ends, wanted };
}

test("callers of one version share its running parse; each stale caller gets no document", async () => {
  const { shared, ends, wanted } = pendingParses();
  let tabWants = true;
  const shown = shared.parse(1, () => true);
  const tab = shared.parse(1, () => tabWants);
  assert.equal(ends.length, 1, "one parse for both");
  tabWants = false;
  assert.equal(wanted[0](), true, "wanted while any caller wants it");
  ends[0]({ data: 7, durationMs: 5 });
  assert.deepEqual(await shown, { data: 7, durationMs: 5 });
  assert.deepEqual(await tab, { data: null, error: "stale", durationMs: 5 });
});

test("another version, or the same one after its parse ended, starts a parse of its own", async () => {
  const { shared, ends } = pendingParses();
  const first = shared.parse(1, () => true);
  const second = shared.parse(2, () => true);
  assert.equal(ends.length, 2);
  ends[0]({ data: 1, durationMs: 0 });
  ends[1]({ data: 2, durationMs: 0 });
  assert.equal((await first).data, 1);
  assert.equal((await second).data, 2);
  const again = shared.parse(2, () => true);
  assert.equal(ends.length, 3, "a parse that ended is not shared");
  ends[2]({ data: 3, durationMs: 0 });
  assert.equal((await again).data, 3);
});
