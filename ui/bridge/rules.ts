// The program's rules as the engine states them: the import choosers and limits, the graph's
// depth range, the mock Rows field, the table's string cut and the export formats. Asked for
// once when the page starts; the interface keeps none of these numbers itself.

import { callBridge } from "./host";

export interface RuleRange {
  min: number;
  max: number;
  initial: number;
}

export interface ExportFormatRule {
  name: string; // the menu entry, "JSON", "XML", ...
  extension: string;
}

export interface ProgramRules {
  import: {
    accept: string; // the data choosers' accept list
    schemaAccept: string; // the Import Schema chooser's
    ceilingBytes: number; // larger files are refused before they are read
    largeFileBytes: number; // a larger file taken as it is turns performance mode on
    tooLargeMessage: string; // "{size}" stands for the file's size in MB
  };
  graphDepth: RuleRange;
  mockRows: RuleRange;
  tableClampLength: number;
  exportFormats: ExportFormatRule[];
}

export function fetchProgramRules(): Promise<ProgramRules> {
  return callBridge("workspace.rules", {});
}

const BYTES_PER_MB = 1048576;

// The refusal of a file over the import ceiling, or null when the file may be read.
export function importRefusal(rules: ProgramRules, bytes: number): string | null {
  if (bytes <= rules.import.ceilingBytes) return null;
  return rules.import.tooLargeMessage.replace("{size}", (bytes / BYTES_PER_MB).toFixed(2));
}
