import type { EngineNotice } from "../bridge/engine";
import { notify } from "../shell/notify";

export const AUTO_FIX_LABEL = "Click here to auto-fix \u2192";

// Raises a notice the engine composed; the invalid-JSON one carries the auto-fix link.
export function raiseEngineNotice(notice: EngineNotice, runFix: () => void): void {
  notify(notice.kind, notice.text, {
    durationMs: notice.durationMs,
    actions: notice.autoFix ? [{ label: AUTO_FIX_LABEL, run: runFix }] : undefined,
  });
}
