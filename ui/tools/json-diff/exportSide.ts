import { callBridge } from "../../bridge/host";
import { formatText, type DiffSide } from "../../bridge/toolTexts";
import { writeFile } from "../../bridge/files";
import { notify, notifyFailure } from "../../shell/notify";

export type SideExport = "json" | "txt";

// Writes one side's text to a file the user picks: as JSON (indented when it parses, as it
// is otherwise) or as plain text. False when the side is blank and the menu stays open.
export async function exportSide(side: DiffSide, text: string, kind: SideExport): Promise<boolean> {
  if (text.trim() === "") {
    notify("information", `Please add JSON first in the ${side} panel!`);
    return false;
  }
  void save(side, text, kind);
  return true;
}

async function save(side: DiffSide, text: string, kind: SideExport): Promise<void> {
  try {
    const contents = kind === "json" ? await formatText(text).catch(() => text) : text;
    const path = await callBridge("dialog.save", {
      defaultName: `${side}-json.${kind}`,
      filters: [{ name: kind.toUpperCase(), extensions: [kind] }],
    });
    if (typeof path !== "string") return;
    await writeFile(path, contents);
  } catch (failure) {
    notifyFailure(failure, "Unable to export");
  }
}
