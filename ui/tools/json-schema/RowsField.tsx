import { useState } from "react";

import { useProgramRules } from "../../state/useProgramRules";
import { rowsFromField } from "./schemaText";

interface Props {
  rows: number;
  onRows: (rows: number) => void;
}

// The field holds what is typed, even nothing, and settles to a row count on Enter or when
// focus leaves it: clamping each keystroke would turn a cleared field into 1 under the caret.
export function RowsField({ rows, onRows }: Props) {
  const [draft, setDraft] = useState<string | null>(null);
  const range = useProgramRules().mockRows;
  const commit = () => {
    if (draft === null) return;
    onRows(rowsFromField(draft, range));
    setDraft(null);
  };
  return (
    <label className="mock-controls__field">
      Rows
      <input type="number" min={range.min} max={range.max} value={draft ?? rows} title="Rows"
        onChange={(event) => setDraft(event.target.value)}
        onBlur={commit}
        onKeyDown={(event) => {
          if (event.key === "Enter") commit();
        }} />
    </label>
  );
}
