import { importSideText } from "../../bridge/toolTexts";
import { notify, notifyFailure } from "../../shell/notify";
import { refusedAsTooLarge } from "../../workspace/importExport";
import type { ToolTexts } from "./useToolTexts";

// The file picked in a chooser, which is reset so that the same file can be picked again.
export function takeChosenFile(event: React.ChangeEvent<HTMLInputElement>): File | null {
  const chosen = event.target.files?.[0] ?? null;
  event.target.value = "";
  return chosen;
}

// A chosen file into a side's text. The page reads the file (as UTF-8, a byte-order mark
// dropped, bad bytes replaced) and hands it to the host once. A data file goes through the
// import conversion: a converted text comes back; one taken as it is, or whose conversion
// failed, stays the page's own, so the user can repair it. A schema file is taken as it is.
export async function importIntoSide<S extends string, A>(texts: ToolTexts<S, A>, side: S, file: File, as: "data" | "schema"): Promise<void> {
  if (refusedAsTooLarge(file)) return;
  const raw = new TextDecoder("utf-8", { fatal: false, ignoreBOM: false }).decode(await file.arrayBuffer());
  const convert = as === "data";
  try {
    const made = await texts.makeSideText(side, (at) => importSideText<A>(at, side, raw, file, convert), "replace", raw);
    if (!convert) return notify("success", "Schema file imported successfully!");
    if (made.notice?.kind === "error") return notify("error", made.notice.text || "Unable to import file");
    // Only a converted file comes with the engine's message; one taken as it is gets the plain one.
    notify("success", made.notice?.text ?? "File imported successfully!");
  } catch (failure) {
    texts.syncs[side].replacedByPage(raw);
    notifyFailure(failure, "Unable to import file");
  }
}

