import { runTextAction } from "../bridge/engine";
import { writeFile } from "../bridge/files";
import { callBridge } from "../bridge/host";
import { notify } from "../shell/notify";
import type { ExportFormat } from "./Toolbar";

export const IMPORT_ACCEPT =
  ".json,application/json,.xml,text/xml,.csv,text/csv,.yaml,.yml,application/x-yaml,text/yaml,text/x-yaml";
const IMPORT_CEILING_BYTES = 209715200;
const LARGE_FILE_BYTES = 5242880;

export interface ImportResult {
  text: string;
  large: boolean; // taken as it is and larger than 5 MiB: performance mode goes on
}

// Reads a chosen file as UTF-8 (a byte-order mark dropped, bad bytes replaced) and
// converts it; null when nothing is to be loaded.
export async function importFile(file: File): Promise<ImportResult | null> {
  if (file.size > IMPORT_CEILING_BYTES) {
    notify("error", `File is too large. The limit is 200 MB; this file is ${(file.size / 1048576).toFixed(2)} MB.`);
    return null;
  }
  const raw = new TextDecoder("utf-8", { fatal: false, ignoreBOM: false }).decode(await file.arrayBuffer());
  try {
    const outcome = await runTextAction("import", raw, file.name);
    if (outcome.text === null) {
      notify("error", outcome.notice?.text ?? "Unable to import file");
      return { text: raw, large: false };
    }
    if (outcome.notice !== null) notify(outcome.notice.kind, outcome.notice.text, { durationMs: outcome.notice.durationMs });
    return { text: outcome.text, large: outcome.notice === null && file.size > LARGE_FILE_BYTES };
  } catch (failure) {
    notify("error", String(failure));
    return { text: raw, large: false };
  }
}

function exportName(format: ExportFormat, now: Date): string {
  return `export-${now.toISOString().slice(0, 10)}.${format.toLowerCase()}`;
}

// Writes the document in the chosen format to a file the user picks in the save dialog,
// which proposes the export name and asks before replacing a file. True when written.
export async function exportDocument(format: ExportFormat, text: string): Promise<boolean> {
  if (text.trim() === "") {
    notify("warning", "No JSON content to export");
    return false;
  }
  try {
    const outcome = await runTextAction("export", text, format);
    if (outcome.text === null) {
      notify("error", outcome.notice?.text || "Unable to export");
      return false;
    }
    const extension = format.toLowerCase();
    const path = await callBridge("dialog.save", {
      defaultName: exportName(format, new Date()),
      filters: [{ name: format, extensions: [extension] }],
    });
    if (typeof path !== "string") return false;
    await writeFile(path, outcome.text);
    notify("success", `Exported as ${format} successfully!`);
    return true;
  } catch (failure) {
    notify("error", typeof failure === "string" && failure !== "" ? failure : "Unable to export");
    return false;
  }
}
