import { TriangleAlert, X } from "lucide-react";
import { useEffect, useId, useRef, type ReactNode } from "react";

import { useEscapeClose } from "./usePopup";

export interface ConfirmDialogProps {
  open: boolean;
  title: string;
  message: ReactNode;
  confirmLabel?: string;
  cancelLabel?: string;
  /** "danger" (the default) is red, "accent" orange, anything else teal. */
  variant?: string;
  onConfirm: () => void;
  onCancel: () => void;
}

/** A modal question over a dimmed backdrop; every way out but the confirm button cancels. */
export function ConfirmDialog({ open, title, message, confirmLabel = "Confirm", cancelLabel = "Cancel", variant = "danger", onConfirm, onCancel }: ConfirmDialogProps) {
  const confirm = useRef<HTMLButtonElement>(null);
  const titleId = useId();
  const messageId = useId();
  useEscapeClose(open, onCancel);  // first, to see where focus was before the dialog took it
  // Focus goes to the confirm button once per opening, not again on every new handler.
  useEffect(() => {
    if (open) confirm.current?.focus();
  }, [open]);
  if (!open) return null;
  const tone = variant === "danger" || variant === "accent" ? variant : "neutral";
  return (
    <div className="confirm__backdrop" onClick={(event) => event.target === event.currentTarget && onCancel()}>
      <div className={`confirm confirm--${tone}`} role="alertdialog" aria-modal="true" aria-labelledby={titleId} aria-describedby={messageId}>
        <div className="confirm__head">
          <h2 id={titleId} className="confirm__title">
            {tone !== "neutral" && <TriangleAlert size={18} aria-hidden className="confirm__icon" />}
            {title}
          </h2>
          <button type="button" className="icon-button" aria-label="Close" onClick={onCancel}>
            <X size={16} aria-hidden />
          </button>
        </div>
        <div id={messageId} className="confirm__message">{message}</div>
        <div className="confirm__buttons">
          <button type="button" className="confirm__cancel" onClick={onCancel}>{cancelLabel}</button>
          <button ref={confirm} type="button" className="confirm__confirm" onClick={onConfirm}>{confirmLabel}</button>
        </div>
      </div>
    </div>
  );
}
