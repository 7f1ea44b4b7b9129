import { Sparkles, X } from "lucide-react";
import { useEffect, useId, useRef, useState } from "react";

import { useAppStore } from "../../state/store";
import { writeKey } from "../storage";
import { useEscapeClose } from "../usePopup";
import { TOUR_DONE_KEY } from "./tour";

const SEEN_KEY = "vellumtide-whats-new-seen-2026-11-07-0.1.8";
const AFTER_START_MS = 900;
const AFTER_TOUR_MS = 400;

const ENTRIES = [
  { title: "JWT Decoder", description: "Decode JWT header and payload in the browser — inspect iat, exp, and nbf. Signature is not verified. Soft 32 KB paste limit." },
  { title: "YAML import", description: "Import .yaml / .yml files in Viewer, Diff, Schema, and Types (and desktop Open). Converted to JSON locally." },
  { title: "JWT in primary nav", description: "JWT Decoder is in the main toolbar. Types moved under More." },
];

// An unreadable storage shows nothing: the notice could never be put away for good.
function read(key: string): string | null | undefined {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return undefined;
  }
}

/** Once per release, on the workspace: after the tour, or shortly after start when it is done. */
export function WhatsNewNotice() {
  const [open, setOpen] = useState(false);
  const titleId = useId();
  const gotIt = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    const seen = read(SEEN_KEY);
    if (seen === undefined || seen === "true") return undefined;
    const { setNoticeDue } = useAppStore.getState();
    setNoticeDue(true);
    let timer: number | undefined;
    const showAfter = (ms: number) => {
      window.clearTimeout(timer);
      timer = window.setTimeout(() => setOpen(true), ms);
    };
    // The first tour that ends from now on.
    let stopWaiting = () => {};
    if (read(TOUR_DONE_KEY) === "true") showAfter(AFTER_START_MS);
    else {
      stopWaiting = useAppStore.subscribe((state, before) => {
        if (state.toursEnded === before.toursEnded) return;
        stopWaiting();
        showAfter(AFTER_TOUR_MS);
      });
    }
    return () => {
      window.clearTimeout(timer);
      stopWaiting();
      setNoticeDue(false);
    };
  }, []);

  useEscapeClose(open, close);
  useEffect(() => {
    if (open) gotIt.current?.focus();
  }, [open]);

  function close() {
    writeKey(SEEN_KEY, "true");
    setOpen(false);
    useAppStore.getState().setNoticeDue(false);
  }

  if (!open) return null;
  return (
    <div className="confirm__backdrop" onClick={(event) => event.target === event.currentTarget && close()}>
      <div className="confirm whats-new" role="dialog" aria-modal="true" aria-labelledby={titleId}>
        <div className="confirm__head">
          <div>
            <h2 id={titleId} className="whats-new__title">
              <Sparkles size={18} aria-hidden className="whats-new__icon" />
              What’s new
            </h2>
            <p className="whats-new__date">November 7, 2026 · v0.1.8</p>
          </div>
          <button type="button" className="icon-button" aria-label="Close" onClick={close}>
            <X size={16} aria-hidden />
          </button>
        </div>
        <ul className="whats-new__list">
          {ENTRIES.map((entry) => (
            <li key={entry.title}>
              <strong>{entry.title}</strong> — {entry.description}
            </li>
          ))}
        </ul>
        <div className="confirm__buttons">
          <button ref={gotIt} type="button" className="confirm__confirm whats-new__ok" onClick={close}>Got it</button>
        </div>
      </div>
    </div>
  );
}
