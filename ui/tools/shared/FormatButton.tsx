import { AlignLeft, Upload } from "lucide-react";

// Rewrites a text as its value in the indented form.
export function FormatButton({ title, disabled, onFormat }: { title: string; disabled: boolean; onFormat: () => void }) {
  return (
    <button type="button" className="tool-editor__button" title={title} disabled={disabled} onClick={onFormat}>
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
