import { useEffect } from "react";

import { CopyLabel } from "../../shell/copyMark";
import { useEscapeClose } from "../../shell/usePopup";

export type CopyKind = "value" | "path" | "snippet";

interface TreeContextMenuProps {
  x: number;
  y: number;
  copied: CopyKind | null; // the entry that just copied shows its check mark
  onChoose(kind: CopyKind): void;
  onClose(): void;
}

// The row's menu of copies; Escape or any press outside it closes it.
export function TreeContextMenu({ x, y, copied, onChoose, onClose }: TreeContextMenuProps) {
  useEscapeClose(true, onClose);
  useEffect(() => {
    const close = (event: MouseEvent) => {
      if (!(event.target instanceof Element) || !event.target.closest(".tree-menu")) onClose();
    };
    window.addEventListener("mousedown", close, true);
    window.addEventListener("contextmenu", close, true);
    return () => {
      window.removeEventListener("mousedown", close, true);
      window.removeEventListener("contextmenu", close, true);
    };
  }, [onClose]);
  const entries: [CopyKind, string][] = [
    ["value", "Copy value"],
    ["path", "Copy path"],
    ["snippet", "Copy JSON snippet"],
  ];
  return (
    <div className="tree-menu" role="menu" style={{ left: x, top: y }}>
      {entries.map(([kind, label]) => (
        <button key={kind} type="button" role="menuitem" onClick={() => onChoose(kind)}>
          <CopyLabel copied={copied === kind} label={label} />
        </button>
      ))}
    </div>
  );
}
