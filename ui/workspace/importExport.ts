import { importRefusal } from "../bridge/rules";
import { isOutOfStep, WorkspaceCalls } from "../bridge/workspace";
import { notify, notifyFailure } from "../shell/notify";
import { selectRules } from "../state/rules";
import { useAppStore } from "../state/store";
import { showMadeText } from "./bigText/useBigText";
import type { DocumentSync } from "./documentSync";

const rules = () => selectRules(useAppStore.getState());

// True, with the refusal shown, when the file is over the import ceiling: nothing is read.
export function refusedAsTooLarge(file: File): boolean {
  const refusal = importRefusal(rules(), file.size);
  if (refusal !== null) notify("error", refusal);
  return refusal !== null;
}

// Reads a chosen file as UTF-8 (a byte-order mark dropped, bad bytes replaced) and hands it
// to the host, which converts it by its media type and name. A converted text comes back
// once; a file taken as it is, or one whose conversion failed, is the page's own text and
// stays. True when the file is large and was taken as it is (performance mode goes on).
export async function importFile(file: File, calls: WorkspaceCalls, sync: DocumentSync): Promise<boolean> {
  if (refusedAsTooLarge(file)) return false;
  const raw = new TextDecoder("utf-8", { fatal: false, ignoreBOM: false }).decode(await file.arrayBuffer());
  const reserved = sync.reserve("replace");
  try {
    const outcome = await calls.importText(raw, file.name, file.type, reserved.version);
    if (outcome.text === null && outcome.big === null) sync.adopt(reserved, raw);
    else sync.adopt(reserved, outcome.text ?? "", outcome.lines);
    showMadeText(outcome, reserved.version);
    if (outcome.notice?.kind === "error") {
      notify("error", outcome.notice.text || "Unable to import file");
      return false;
    }
    // Only a converted file comes with the engine's message; one taken as it is gets the plain one.
    notify("success", outcome.notice?.text ?? "File imported successfully!");
    return outcome.notice === null && file.size > rules().import.largeFileBytes;
  } catch (failure) {
    sync.release(reserved);
    sync.replacedByPage(raw);
    notifyFailure(failure, "Unable to import file");
    return false;
  }
}

// Writes the document in the chosen format to a file the user picks in the save dialog,
// which proposes the export name and asks before replacing a file. The host streams it to the
// file from its parse of the text (this version's handle, when the page has one), with
// progress and a Cancel. True when written.
export async function exportDocument(format: string, calls: WorkspaceCalls, sync: DocumentSync): Promise<boolean> {
  const store = useAppStore.getState();
  store.setWriting("export");
  try {
    const outcome = await sync.onMirror((version) => calls.exportAs(format, version, parsedHandle(version)), isOutOfStep);
    if (outcome.notice !== null) {
      notify(outcome.notice.kind, outcome.notice.text || "Unable to export");
      return false;
    }
    if (outcome.path === null) return false;
    notify("success", `Exported as ${format} successfully!`);
    return true;
  } catch (failure) {
    notifyFailure(failure, "Unable to export");
    return false;
  } finally {
    store.setWriting(null);
  }
}

// The handle of the parse of `version`, or null when the last parse was of another text or failed.
function parsedHandle(version: number): number | null {
  const { parsed, handle } = useAppStore.getState().document;
  return parsed !== null && parsed.version === version && parsed.error === null ? handle : null;
}
