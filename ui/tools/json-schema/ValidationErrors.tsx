import type { ValidationResult } from "../../bridge/toolTexts";
import { ResizablePanel } from "../shared/ResizablePanel";
import { VirtualList } from "../shared/VirtualList";

// Under the editors: the error cards, or the green bar of a valid document.
export function ValidationErrors({ result, fontFamily }: { result: ValidationResult | null; fontFamily: string }) {
  if (result === null) return null;
  if (result.valid) return <div className="schema-valid-bar">JSON is valid according to the schema!</div>;
  const { errors } = result;
  return (
    <ResizablePanel title="Validation Errors">
      {() => (
        <VirtualList count={errors.length} className="schema-errors" fontFamily={fontFamily} render={(index) => (
          <div className="schema-error-card">
            <div className="schema-error-card__path">{errors[index].path}</div>
            <div className="schema-error-card__message">{errors[index].message}</div>
          </div>
        )} />
      )}
    </ResizablePanel>
  );
}
