import { exportSideFile, type DiffAnswer, type DiffSide } from "../../bridge/toolTexts";
import { isOutOfStep } from "../../bridge/workspace";
import { notify, notifyFailure } from "../../shell/notify";
import type { ToolTexts } from "../shared/useToolTexts";

export type SideExport = "json" | "txt";

// Writes one side's text to a file the user picks, from the host's copy: as JSON (indented
// when it parses, as it is otherwise) or as plain text. False when the side is blank and the
// menu stays open.
export function exportSide(texts: ToolTexts<DiffSide, DiffAnswer>, side: DiffSide, kind: SideExport): boolean {
  const sync = texts.syncs[side];
  if (sync.currentText().trim() === "") {
    notify("information", `Please add JSON first in the ${side} panel!`);
    return false;
  }
  const written = sync.onMirror(
    (version) => texts.run(async (session) => ({ path: await exportSideFile(session, side, version, kind), answer: null })),
    isOutOfStep,
  );
  written.catch((failure: unknown) => notifyFailure(failure, "Unable to export"));
  return true;
}
