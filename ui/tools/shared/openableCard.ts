import type { KeyboardEvent } from "react";

// A list card that takes the user to a place: a button to assistive technology, reached
// with Tab, opened by a click, Enter or Space.
export function openableCard(open: () => void) {
  return {
    role: "button" as const,
    tabIndex: 0,
    onClick: open,
    onKeyDown: (event: KeyboardEvent) => {
      if (event.key !== "Enter" && event.key !== " ") return;
      event.preventDefault();
      open();
    },
  };
}
