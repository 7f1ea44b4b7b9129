// The real program under Xvfb for the benchmarks that time it as a user meets it: a display,
// WebKit's driver and the e2e harness's `launch`, pointed at `binary` and a private `home`.
import { programEnvironment, startXvfb } from "../../e2e/lib/display.mjs";
import { startDriver } from "../../e2e/lib/driver.mjs";

export async function startRealProgram(binary, home) {
  const xvfb = await startXvfb();
  const env = programEnvironment(xvfb.display, home);
  const driver = await startDriver(env);
  process.env.VELLUMTIDE_E2E_DRIVER_URL = driver.url;
  process.env.VELLUMTIDE_E2E_BINARY = binary;
  process.env.DISPLAY = xvfb.display; // X input and window titles go through this display
  process.env.XDG_STATE_HOME = env.XDG_STATE_HOME; // where its unsaved texts are kept
  const { ORIGIN, launch } = await import("../../e2e/lib/program.mjs");
  return {
    ORIGIN,
    launch,
    env,
    stop() {
      driver.stop();
      xvfb.stop();
    },
  };
}
