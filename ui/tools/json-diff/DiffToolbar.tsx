import { ArrowLeftRight, Trash2, Upload } from "lucide-react";
import type { LucideIcon } from "lucide-react";

import type { DiffSide } from "../../bridge/toolTexts";
import { ExportMenu } from "./ExportMenu";
import type { SideExport } from "./exportSide";

interface Props {
  onExport: (side: DiffSide, kind: SideExport) => boolean; // false: nothing to export, the menu stays open
  onSwap: () => void;
  onClear: () => void;
  onImport: (side: DiffSide) => void;
}

function Button({ label, tint, Icon, onClick }: { label: string; tint: string; Icon: LucideIcon; onClick: () => void }) {
  return (
    <button type="button" className={`toolbar__button tint-${tint}`} aria-label={label} title={label} onClick={onClick}>
      <Icon size={16} aria-hidden />
      <span className="toolbar__label">{label}</span>
    </button>
  );
}

export function DiffToolbar({ onExport, onSwap, onClear, onImport }: Props) {
  return (
    <div className="toolbar tool-toolbar">
      <div className="tool-toolbar__buttons">
        <Button label="Swap" tint="blue" Icon={ArrowLeftRight} onClick={onSwap} />
        <Button label="Clear All" tint="red" Icon={Trash2} onClick={onClear} />
        <Button label="Import Left" tint="teal" Icon={Upload} onClick={() => onImport("left")} />
        <ExportMenu side="left" label="Export Left" onExport={onExport} />
        <Button label="Import Right" tint="teal" Icon={Upload} onClick={() => onImport("right")} />
        <ExportMenu side="right" label="Export Right" onExport={onExport} />
      </div>
    </div>
  );
}
