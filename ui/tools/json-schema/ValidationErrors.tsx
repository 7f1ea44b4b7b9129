import type { PagedList, ValidationError, ValidationResult } from "../../bridge/toolTexts";
import { openableCard } from "../shared/openableCard";
import { ResizablePanel } from "../shared/ResizablePanel";
import { usePagedList, type FetchItems } from "../shared/usePagedList";
import { VirtualList } from "../shared/VirtualList";

interface ListProps {
  fetchItems: FetchItems;
  fontFamily: string;
  onOpen: (error: ValidationError) => void; // a card was clicked or Entered
}

function ErrorList({ errors, fetchItems, fontFamily, onOpen }: ListProps & { errors: PagedList<ValidationError> }) {
  const { item, onRange } = usePagedList(errors, fetchItems);
  return (
    <VirtualList count={errors.count} className="schema-errors" fontFamily={fontFamily} onRange={onRange} render={(index) => {
      const error = item(index);
      if (error === undefined) return <div className="schema-error-card" aria-busy />; // on its way from the host
      return (
        <div className="schema-error-card" {...openableCard(() => onOpen(error))}>
          <div className="schema-error-card__path">{error.path}</div>
          <div className="schema-error-card__message">{error.message}</div>
        </div>
      );
    }} />
  );
}

// Under the editors: the error cards, or the green bar of a valid document.
export function ValidationErrors({ result, fetchItems, fontFamily, onOpen }: ListProps & { result: ValidationResult | null }) {
  if (result === null) return null;
  if (result.valid) return <div className="schema-valid-bar">JSON is valid according to the schema!</div>;
  return (
    <ResizablePanel title="Validation Errors">
      {() => <ErrorList errors={result.errors} fetchItems={fetchItems} fontFamily={fontFamily} onOpen={onOpen} />}
    </ResizablePanel>
  );
}
