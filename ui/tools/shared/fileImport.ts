import { importFileText, refusedAsTooLarge } from "../../workspace/importExport";
import { notify } from "../../shell/notify";

// The file picked in a chooser, which is reset so that the same file can be picked again.
export function takeChosenFile(event: React.ChangeEvent<HTMLInputElement>): File | null {
  const chosen = event.target.files?.[0] ?? null;
  event.target.value = "";
  return chosen;
}

// A data file through the import conversion; on a conversion error the raw text, so the
// user can repair it. Null when nothing is to be placed.
export async function importDataFile(file: File): Promise<string | null> {
  return importFileText(file);
}

// A schema file as it is: no conversion, no parse.
export async function importSchemaFile(file: File): Promise<string | null> {
  if (refusedAsTooLarge(file)) return null;
  const text = new TextDecoder("utf-8").decode(await file.arrayBuffer());
  notify("success", "Schema file imported successfully!");
  return text;
}
