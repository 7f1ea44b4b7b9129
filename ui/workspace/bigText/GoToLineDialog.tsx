import { X } from "lucide-react";
import { useEffect, useId, useRef, useState } from "react";

import { useEscapeClose } from "../../shell/usePopup";
import { lineAsked } from "./bigTextModel";

interface GoToLineDialogProps {
  open: boolean;
  lineCount: number;
  onGo: (line: number) => void; // from 0
  onCancel: () => void;
}

// Asks for a line number of the big text: Enter goes there, Escape or Cancel leaves; an entry
// that names no line says what it takes and stays open.
export function GoToLineDialog({ open, lineCount, onGo, onCancel }: GoToLineDialogProps) {
  const [entry, setEntry] = useState("");
  const [problem, setProblem] = useState<string | null>(null);
  const input = useRef<HTMLInputElement>(null);
  const titleId = useId();
  const inputId = useId();
  const problemId = useId();
  useEscapeClose(open, onCancel);
  useEffect(() => {
    if (!open) return;
    setEntry("");
    setProblem(null);
    input.current?.focus();
  }, [open]);
  if (!open) return null;

  const go = () => {
    const asked = lineAsked(entry, lineCount);
    if ("problem" in asked) setProblem(asked.problem);
    else onGo(asked.line);
  };
  return (
    <div className="confirm__backdrop" onClick={(event) => event.target === event.currentTarget && onCancel()}>
      <form
        className="confirm confirm--neutral go-to-line"
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        onSubmit={(event) => {
          event.preventDefault();
          go();
        }}
      >
        <div className="confirm__head">
          <h2 id={titleId} className="confirm__title">
            Go to line
          </h2>
          <button type="button" className="icon-button" aria-label="Close" onClick={onCancel}>
            <X size={16} aria-hidden />
          </button>
        </div>
        <label className="go-to-line__label" htmlFor={inputId}>
          Line number (1 to {lineCount})
        </label>
        <input
          id={inputId}
          ref={input}
          className="go-to-line__input"
          inputMode="numeric"
          autoComplete="off"
          value={entry}
          aria-invalid={problem !== null}
          aria-describedby={problem === null ? undefined : problemId}
          onChange={(event) => {
            setEntry(event.target.value);
            setProblem(null);
          }}
        />
        <p id={problemId} className="go-to-line__problem" role="alert">
          {problem}
        </p>
        <div className="confirm__buttons">
          <button type="button" className="confirm__cancel" onClick={onCancel}>
            Cancel
          </button>
          <button type="submit" className="confirm__confirm">
            Go
          </button>
        </div>
      </form>
    </div>
  );
}
