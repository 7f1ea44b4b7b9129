import { Download } from "lucide-react";
import { useRef, useState } from "react";

import type { DiffSide } from "../../bridge/toolTexts";
import { useEscapeClose, usePressOutside } from "../../shell/usePopup";
import type { SideExport } from "./exportSide";

const CHOICES: [SideExport, string][] = [
  ["json", "Export as JSON"],
  ["txt", "Export as TXT"],
];

// `onExport` answers whether the export went ahead (the menu then closes).
export function ExportMenu({ side, label, onExport }: { side: DiffSide; label: string; onExport: (side: DiffSide, kind: SideExport) => boolean }) {
  const [open, setOpen] = useState(false);
  const area = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);
  usePressOutside([area], () => setOpen(false), open);
  useEscapeClose(open, () => setOpen(false), button);
  return (
    <div className="tool-menu" ref={area}>
      <button ref={button} type="button" className="toolbar__button tint-indigo" aria-haspopup="menu" aria-expanded={open} onClick={() => setOpen((shown) => !shown)}>
        <Download size={16} aria-hidden />
        <span className="toolbar__label toolbar__label--kept">{label}</span>
      </button>
      {open && (
        <div className="tool-menu__list" role="menu" aria-label={label}>
          {CHOICES.map(([kind, choice]) => (
            <button key={kind} type="button" role="menuitem" onClick={() => onExport(side, kind) && setOpen(false)}>
              {choice}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
