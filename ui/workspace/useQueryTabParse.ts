import { useEffect } from "react";

import type { ParseOutcome } from "../bridge/engine";
import { useAppStore } from "../state/store";

// The query panel queries the workspace's document: while it is shown, each non-blank text
// is parsed once (a parse a view already made of that version serves), and the store tells
// the panel the outcome.
export function useQueryTabParse(shown: boolean, version: number, blank: boolean, parse: () => Promise<ParseOutcome>) {
  useEffect(() => {
    if (!shown || blank || useAppStore.getState().document.parsed?.version === version) return;
    void parse();
  }, [shown, version, blank, parse]);
}
