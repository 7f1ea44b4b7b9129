import { X } from "lucide-react";

import { MINUS_SIGN, type Chord } from "../shell/commands/chords";
import { COMMANDS, type ShortcutSection } from "../shell/commands/commandTable";
import { useEscapeClose } from "../shell/usePopup";

interface Row {
  action: string;
  keys: Chord;
  note?: string;
}

// The page-zoom keys are the web view's own (the host turns them off); the list names them
// beside the commands' keys.
const WEB_VIEW_KEYS: Row[] = [
  { action: "Zoom page in", keys: ["Ctrl", "+"] },
  { action: "Zoom page out", keys: ["Ctrl", MINUS_SIGN] },
];

const SECTION_TITLES: ShortcutSection[] = ["JSON actions", "Editor"];

/** The dialog's sections: each listed command with keys, in the table's order. */
export function shortcutSections(): { title: ShortcutSection; rows: Row[] }[] {
  return SECTION_TITLES.map((title) => ({
    title,
    rows: [
      ...COMMANDS.flatMap((command) =>
        command.section === title && command.keys !== undefined ? [{ action: command.label, keys: command.keys, note: command.note }] : [],
      ),
      ...(title === "Editor" ? WEB_VIEW_KEYS : []),
    ],
  }));
}

export function ShortcutDialog({ onClose }: { onClose: () => void }) {
  useEscapeClose(true, onClose);

  return (
    <div className="dialog-backdrop" onClick={onClose}>
      <div className="dialog" role="dialog" aria-modal="true" aria-labelledby="shortcut-dialog-title" onClick={(event) => event.stopPropagation()}>
        <header className="dialog__header">
          <h2 id="shortcut-dialog-title">Keyboard shortcuts</h2>
          <button type="button" className="dialog__close" aria-label="Close" onClick={onClose}>
            <X size={16} aria-hidden />
          </button>
        </header>
        {shortcutSections().map((section) => (
          <section key={section.title}>
            <h3>{section.title}</h3>
            <ul className="shortcut-list">
              {section.rows.map((row) => (
                <li key={row.action}>
                  <span>
                    {row.action}
                    {row.note !== undefined && <small className="shortcut-list__note">{row.note}</small>}
                  </span>
                  <span>
                    {row.keys.map((key) => (
                      <kbd key={key}>{key}</kbd>
                    ))}
                  </span>
                </li>
              ))}
            </ul>
          </section>
        ))}
        <p className="dialog__note">On Mac, use {"\u2318"} instead of Ctrl.</p>
      </div>
    </div>
  );
}
