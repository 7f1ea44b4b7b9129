import { X } from "lucide-react";

import { useEscapeClose } from "../shell/usePopup";

interface Row {
  action: string;
  keys: string[];
  note?: string;
}

const SECTIONS: { title: string; rows: Row[] }[] = [
  {
    title: "JSON actions",
    rows: [
      { action: "Paste from clipboard", keys: ["Ctrl", "V"], note: "When the editor is not focused" },
      { action: "Open file", keys: ["Ctrl", "O"] },
      { action: "Save", keys: ["Ctrl", "S"] },
      { action: "Save As", keys: ["Ctrl", "Shift", "S"] },
      { action: "Beautify", keys: ["Ctrl", "Shift", "B"] },
      { action: "Minify", keys: ["Ctrl", "Shift", "M"] },
      { action: "Stringify", keys: ["Ctrl", "Shift", "Y"] },
      { action: "Parse", keys: ["Ctrl", "Shift", "P"] },
      { action: "Fix JSON", keys: ["Ctrl", "Shift", "X"] },
      { action: "Clear editor", keys: ["Ctrl", "L"] },
    ],
  },
  {
    title: "Editor",
    rows: [
      { action: "Search tree", keys: ["Ctrl", "F"] },
      { action: "Increase font size", keys: ["Ctrl", "Shift", "+"] },
      { action: "Decrease font size", keys: ["Ctrl", "Shift", "\u2212"] },
      { action: "Zoom page in", keys: ["Ctrl", "+"] },
      { action: "Zoom page out", keys: ["Ctrl", "\u2212"] },
    ],
  },
];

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
        {SECTIONS.map((section) => (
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
