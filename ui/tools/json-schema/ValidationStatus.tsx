import type { ValidationResult } from "../../bridge/toolTexts";
import { validationSummary } from "./schemaText";

export function ValidationStatus({ result }: { result: ValidationResult | null }) {
  return (
    <div className="schema-bar">
      <span className="schema-bar__title">Schema Validation</span>
      <span role="status" className={result === null ? "schema-bar__hint" : result.valid ? "schema-status--valid" : "schema-status--invalid"}>
        {result === null ? "Enter JSON and Schema to validate" : validationSummary(result.errors.count)}
      </span>
    </div>
  );
}
