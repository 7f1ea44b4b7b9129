import type { PagedList, ValidationError, ValidationResult } from "../../bridge/toolTexts";
import { ResizablePanel } from "../shared/ResizablePanel";
import { usePagedList, type FetchItems } from "../shared/usePagedList";
import { VirtualList } from "../shared/VirtualList";

function ErrorList({ errors, fetchItems, fontFamily }: { errors: PagedList<ValidationError>; fetchItems: FetchItems; fontFamily: string }) {
  const { item, onRange } = usePagedList(errors, fetchItems);
  return (
    <VirtualList count={errors.count} className="schema-errors" fontFamily={fontFamily} onRange={onRange} render={(index) => {
      const error = item(index);
      return (
        <div className="schema-error-card" aria-busy={error === undefined}>
          <div className="schema-error-card__path">{error?.path}</div>
          <div className="schema-error-card__message">{error?.message}</div>
        </div>
      );
    }} />
  );
}

// Under the editors: the error cards, or the green bar of a valid document.
export function ValidationErrors({ result, fetchItems, fontFamily }: { result: ValidationResult | null; fetchItems: FetchItems; fontFamily: string }) {
  if (result === null) return null;
  if (result.valid) return <div className="schema-valid-bar">JSON is valid according to the schema!</div>;
  return (
    <ResizablePanel title="Validation Errors">
      {() => <ErrorList errors={result.errors} fetchItems={fetchItems} fontFamily={fontFamily} />}
    </ResizablePanel>
  );
}
