import type { RuleRange } from "../../bridge/rules";
import type { SchemaAnswer } from "../../bridge/toolTexts";

// The status bar: "Valid JSON", or "1 error found", "3 errors found".
export function validationSummary(errorCount: number): string {
  return errorCount === 0 ? "Valid JSON" : `${errorCount} error${errorCount === 1 ? "" : "s"} found`;
}

// The panel labels: shown while a text is non-blank and does not parse.
export function dataProblem(answer: SchemaAnswer): string | null {
  return answer.data.blank || answer.data.valid ? null : "Invalid JSON";
}
export function schemaProblem(answer: SchemaAnswer): string | null {
  return answer.schema.blank || answer.schema.valid ? null : "Invalid Schema";
}

// Rows: a finite number floored and held within the field's range; anything else is its least.
export function rowsFromField(field: string, range: RuleRange): number {
  const value = field.trim() === "" ? Number.NaN : Number(field);
  return Number.isFinite(value) ? Math.min(range.max, Math.max(range.min, Math.floor(value))) : range.min;
}

// Seed: the field's number, 0 when empty.
export function seedFromField(field: string): number {
  const value = Number(field);
  return field.trim() === "" || !Number.isFinite(value) ? 0 : value;
}

export const SCHEMA_PLACEHOLDER = `{
  "type": "object",
  "properties": {
    "name": { "type": "string" },
    "age": { "type": "integer", "minimum": 0 }
  },
  "required": ["name"]
}`;
export const DATA_PLACEHOLDER = "Enter JSON data here...";
export const MOCK_SCHEMA_PLACEHOLDER = '{"type":"object","properties":{"id":{"type":"integer"}}}';
