import { BookOpen, X } from "lucide-react";
import { useEffect, useState } from "react";

import { openManual, syntaxReferences, type SyntaxReference } from "../../bridge/query";
import { notifyFailure } from "../../shell/notify";
import { useEscapeClose } from "../../shell/usePopup";
import type { QueryMode } from "./useQueryRuns";

// The current mode's reference over a dimmed window; a click on the dimmed part closes it.
export function SyntaxHelpDialog({ mode, onClose }: { mode: QueryMode; onClose(): void }) {
  const [reference, setReference] = useState<SyntaxReference | null>(null);
  useEffect(() => {
    let shown = true;
    void syntaxReferences().then((all) => shown && setReference(all[mode]));
    return () => {
      shown = false;
    };
  }, [mode]);
  useEscapeClose(true, onClose);

  const showManual = () => {
    openManual(mode).catch((failure: unknown) => notifyFailure(failure, "Could not open the link"));
  };

  return (
    <div className="query-help__backdrop" onClick={onClose}>
      <div className="query-help" role="dialog" aria-modal="true" aria-label={reference?.title ?? "Syntax Help"} onClick={(e) => e.stopPropagation()}>
        <header className="query-help__header">
          <BookOpen size={18} aria-hidden="true" />
          <h2>{reference?.title}</h2>
          <button type="button" className="query-help__close" aria-label="Close syntax help" onClick={onClose}>
            <X size={18} aria-hidden="true" />
          </button>
        </header>
        <div className="query-help__body">
          {reference?.sections.map((section, i) => (
            <section key={i} className="query-help__section">
              {section.title !== "" && <h3>{section.title}</h3>}
              <dl className="query-help__rows">
                {section.rows.map((row) => (
                  <div key={row.code} className="query-help__row">
                    <dt>
                      <code>{row.code}</code>
                    </dt>
                    <dd>{row.description}</dd>
                  </div>
                ))}
              </dl>
              {section.warning.length > 0 && (
                <p className="query-help__warning">
                  <span className="query-help__mark" aria-hidden="true">
                    !
                  </span>
                  <span>
                    {section.warning.map((run, j) =>
                      run.style === "code" ? <code key={j}>{run.text}</code> : run.style === "bold" ? <strong key={j}>{run.text}</strong> : <span key={j}>{run.text}</span>,
                    )}
                  </span>
                </p>
              )}
            </section>
          ))}
        </div>
        <footer className="query-help__footer">
          <button type="button" className="query-help__link" onClick={showManual}>
            {reference?.manualLabel}
          </button>
          <button type="button" className="query__button" onClick={onClose}>
            Close
          </button>
        </footer>
      </div>
    </div>
  );
}
