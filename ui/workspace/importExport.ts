import { convertImport, runTextAction } from "../bridge/engine";
import { writeFile } from "../bridge/files";
import { callBridge } from "../bridge/host";
import { notify, notifyFailure } from "../shell/notify";
import type { ExportFormat } from "./Toolbar";

export const IMPORT_ACCEPT =
  ".json,application/json,.xml,text/xml,.csv,text/csv,.yaml,.yml,application/x-yaml,text/yaml,text/x-yaml";
export const IMPORT_CEILING_BYTES = 209715200;
const LARGE_FILE_BYTES = 5242880;
const BYTES_PER_MB = 1048576;

export interface ImportResult {
  text: string;
  large: boolean; // taken as it is and larger than 5 MiB: performance mode goes on
}

export function tooLargeMessage(bytes: number): string {
  return `File is too large. The limit is 200 MB; this file is ${(bytes / BYTES_PER_MB).toFixed(2)} MB.`;
}

// Reads a chosen file as UTF-8 (a byte-order mark dropped, bad bytes replaced) and
// converts it by its media type and name; null when nothing is to be loaded.
export async function importFile(file: File): Promise<ImportResult | null> {
  if (file.size > IMPORT_CEILING_BYTES) {
    notify("error", tooLargeMessage(file.size));
    return null;
  }
  const raw = new TextDecoder("utf-8", { fatal: false, ignoreBOM: false }).decode(await file.arrayBuffer());
  try {
    const outcome = await convertImport(raw, file.name, file.type);
    if (outcome.text === null) {
      notify("error", outcome.notice?.text || "Unable to import file");
      return { text: raw, large: false };
    }
    // Only a converted file comes with the engine's message; one taken as it is gets the plain one.
    notify("success", outcome.notice?.text ?? "File imported successfully!");
    return { text: outcome.text, large: outcome.notice === null && file.size > LARGE_FILE_BYTES };
  } catch (failure) {
    notifyFailure(failure, "Unable to import file");
    return { text: raw, large: false };
  }
}

// "export-" and today's date in UTC, then the format's extension.
function exportFileName(format: ExportFormat, now: Date): string {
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
    const path = await callBridge("dialog.save", {
      defaultName: exportFileName(format, new Date()),
      filters: [{ name: format, extensions: [format.toLowerCase()] }],
    });
    if (typeof path !== "string") return false;
    await writeFile(path, outcome.text);
    notify("success", `Exported as ${format} successfully!`);
    return true;
  } catch (failure) {
    notifyFailure(failure, "Unable to export");
    return false;
  }
}
