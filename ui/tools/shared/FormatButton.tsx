import { AlignLeft, Upload } from "lucide-react";

import { formatText } from "../../bridge/toolTexts";
import { notifyFailure } from "../../shell/notify";

// Rewrites a text as its value in the indented form; the text is read when pressed.
export function FormatButton({ text, title, disabled, onFormatted }: { text: () => string; title: string; disabled: boolean; onFormatted: (text: string) => void }) {
  return (
    <button type="button" className="tool-editor__button" title={title} disabled={disabled}
      onClick={() => void formatText(text()).then(onFormatted, (failure: unknown) => notifyFailure(failure, "Invalid JSON"))}>
      <AlignLeft size={14} aria-hidden />
      Format
    </button>
  );
}

export function ImportButton({ title, onClick }: { title: string; onClick: () => void }) {
  return (
    <button type="button" className="tool-editor__button" title={title} onClick={onClick}>
      <Upload size={14} aria-hidden />
      Import
    </button>
  );
}
