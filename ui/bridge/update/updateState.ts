// The update dialog's states and the rules that move between them, apart from drawing.

import { failureText } from "../bridgeError";

export interface LatestManifest {
  version: string;
  notes: string | null;
  url: string | null;
  linuxUrl: string | null;
  pageUrl: string | null;
}

export interface UpdateCheckResult {
  currentVersion: string;
  update: LatestManifest | null;
}

export type UpdateState =
  | { kind: "closed" }
  | { kind: "checking" }
  | { kind: "upToDate"; currentVersion: string }
  // `automatic`: found by the check after start, not asked for; it waits for the introductions
  | { kind: "available"; currentVersion: string; update: LatestManifest; automatic: boolean }
  | { kind: "error"; message: string };

export type CheckOutcome = { ok: true; result: UpdateCheckResult } | { ok: false; error: unknown };
export type DownloadOutcome = { ok: true } | { ok: false; error: unknown };

export const CLOSED: UpdateState = { kind: "closed" };

// The host's failure text, or the generic one when it gives none.
function failure(error: unknown, genericError: string): UpdateState {
  return { kind: "error", message: failureText(error) || genericError };
}

/** The state a finished check leaves; automatic checks never show errors or old news. */
export function stateAfterCheck(
  current: UpdateState,
  outcome: CheckOutcome,
  manual: boolean,
  isDismissed: (version: string) => boolean,
  genericError: string,
): UpdateState {
  if (!outcome.ok) return manual ? failure(outcome.error, genericError) : CLOSED;
  const { currentVersion, update } = outcome.result;
  if (update === null) return manual ? { kind: "upToDate", currentVersion } : current;
  if (!manual && isDismissed(update.version)) return CLOSED;
  return { kind: "available", currentVersion, update, automatic: !manual };
}

/** This Linux build downloads the Linux package, else opens the downloads page. */
export function downloadTarget(update: LatestManifest): string | null {
  if (typeof update.linuxUrl === "string" && update.linuxUrl !== "") return update.linuxUrl;
  if (typeof update.pageUrl === "string" && update.pageUrl !== "") return update.pageUrl;
  return null;
}

/** After Download: closed once the browser has the address, else the host's reason. */
export function stateAfterDownload(outcome: DownloadOutcome, genericError: string): UpdateState {
  return outcome.ok ? CLOSED : failure(outcome.error, genericError);
}
