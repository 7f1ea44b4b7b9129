// Waiting for what the page shows to become what a test expects.

// Until `read(app)` gives `expected` (compared as JSON, so lists and objects compare by
// content); the failure names `what` and the last thing read.
export async function waitFor(app, read, expected, what, timeoutMs = 30000) {
  const trace = process.env.VELLUMTIDE_E2E_TRACE;
  if (trace) process.stderr.write(`waiting for ${what}\n`);
  let last;
  await app.driver
    .wait(async () => {
      last = await read(app);
      if (trace) process.stderr.write(`  saw ${JSON.stringify(last)?.slice(0, 80)}\n`);
      return JSON.stringify(last) === JSON.stringify(expected);
    }, timeoutMs)
    .catch(() => {
      throw new Error(`${what}: expected ${JSON.stringify(expected)}, saw ${JSON.stringify(last)}`);
    });
}
