import { useEffect, useState } from "react";

import { textToolChoices, type TextToolChoices } from "../bridge/typesCodecsJwt";
import { notifyFailure } from "../shell/notify";

/** The engine's menus and limits for the text tools; null until they arrive. */
export function useTextToolChoices(): TextToolChoices | null {
  const [choices, setChoices] = useState<TextToolChoices | null>(null);
  useEffect(() => {
    let live = true;
    textToolChoices().then(
      (answer) => {
        if (live) setChoices(answer);
      },
      (failure: unknown) => notifyFailure(failure, "The tool could not start."),
    );
    return () => {
      live = false;
    };
  }, []);
  return choices;
}
