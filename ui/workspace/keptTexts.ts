import { fileNameOf } from "../bridge/files";
import { callBridge } from "../bridge/host";
import type { KeptText } from "../bridge/protocol";
import { failureText } from "../bridge/bridgeError";
import { notify } from "../shell/notify";

// Unsaved texts the host keeps on disk, offered back when the program starts: without a
// launch file the newest comes back at once; with one, it is offered. Older ones are named,
// never removed unasked.

const OLDER_NAMED = 3;
const NOTICE_MS = 30000;

export const UNREADABLE_KEPT_TEXT =
  "An unsaved text could not be read (damaged, or kept by a newer version) and was left as it is.";

// The host stopped keeping unsaved changes, or never could: said once.
export function warnNotKept(problem: string): void {
  notify("warning", `Unsaved changes cannot be kept: ${problem}. The program works on without them.`, { durationMs: 8000 });
}

function nameOf(kept: KeptText): string {
  return kept.path === null ? "Untitled" : fileNameOf(kept.path);
}

function describe(kept: KeptText): string {
  return `${nameOf(kept)} (${new Date(kept.modifiedMs).toLocaleString()})`;
}

export interface KeptTextActions {
  launched: boolean; // a launch file was opened: offer instead of restoring
  restore: (kept: KeptText) => Promise<void>;
  discardRestored: () => void; // empties the workspace, which ends the restored text's journal
}

let checked = false;

// Asks the host once per run what earlier runs left, and brings back or offers the newest.
export async function offerKeptTexts({ launched, restore, discardRestored }: KeptTextActions): Promise<void> {
  if (checked) return;
  checked = true;
  const list = await callBridge("journal.list", {}).catch(() => null);
  if (list === null) return;
  if (list.problem !== null) warnNotKept(list.problem);
  if (list.unreadable > 0) notify("warning", UNREADABLE_KEPT_TEXT, { durationMs: 8000 });
  const [newest, ...older] = list.journals;
  if (newest === undefined) return;
  const changed = newest.changedOnDisk ? ` ${nameOf(newest)} has changed on disk since.` : "";
  const olderNote = older.length === 0 ? "" : `\nAlso kept: ${older.slice(0, OLDER_NAMED).map(describe).join(", ")}.`;
  const when = new Date(newest.modifiedMs).toLocaleString();
  const restoreNamed = async (kept: KeptText) => {
    try {
      await restore(kept);
      return true;
    } catch (failure) {
      notify("error", failureText(failure) || "Unable to restore the unsaved text");
      return false;
    }
  };
  if (!launched) {
    if (!(await restoreNamed(newest))) return;
    notify("information", `Restored unsaved changes to ${nameOf(newest)} from ${when}.${changed}${olderNote}`, {
      durationMs: NOTICE_MS,
      actions: [{ label: "Discard", run: discardRestored }],
    });
    return;
  }
  notify("information", `Unsaved changes to ${nameOf(newest)} from ${when} were kept.${changed}${olderNote}`, {
    durationMs: NOTICE_MS,
    actions: [
      { label: "Restore", run: () => void restoreNamed(newest) },
      { label: "Discard", run: () => void callBridge("journal.discard", { journal: newest.id }).catch(() => {}) },
    ],
  });
}
