import { Check, ChevronDown } from "lucide-react";
import { useRef, useState } from "react";

import type { Choice } from "../bridge/typesCodecsJwt";
import { useEscapeClose, useFadeOutRef, usePressOutside } from "../shell/usePopup";

interface Props {
  choices: Choice[];
  current: string;
  onChoose: (id: string) => void;
  listLabel: string; // the open list's accessible name
  buttonLabel: string; // the button's accessible name
  checkMark?: boolean; // a check mark beside the current entry, besides its highlight
}

// A tool page's drop-down: a button with the current label and a chevron over a list that
// closes on a choice, Escape or a press outside it.
export function ChoiceMenu({ choices, current, onChoose, listLabel, buttonLabel, checkMark = false }: Props) {
  const [open, setOpen] = useState(false);
  const button = useRef<HTMLButtonElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const listRef = useFadeOutRef(list);
  usePressOutside([button, list], () => setOpen(false), open);
  useEscapeClose(open, () => setOpen(false), button);
  const label = choices.find((choice) => choice.id === current)?.label ?? "";

  return (
    <div className="choice-menu">
      <button ref={button} type="button" className="choice-menu__button" aria-label={buttonLabel}
        aria-haspopup="listbox" aria-expanded={open} onClick={() => setOpen((was) => !was)}>
        <span>{label}</span>
        <ChevronDown size={14} aria-hidden className={`chevron${open ? " is-open" : ""}`} />
      </button>
      {open && (
        <div ref={listRef} className="popup choice-menu__list" role="listbox" aria-label={listLabel}>
          {choices.map((choice) => (
            <button key={choice.id} type="button" role="option" aria-selected={choice.id === current}
              className="popup__item" onClick={() => {
                setOpen(false);
                onChoose(choice.id);
              }}>
              <span>{choice.label}</span>
              {checkMark && choice.id === current && <Check size={14} aria-hidden />}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
