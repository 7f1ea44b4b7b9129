import { formatSideText } from "../../bridge/toolTexts";
import { notifyFailure } from "../../shell/notify";
import type { ToolTexts } from "./useToolTexts";

// Format: the host writes the side's value indented from its copy, and the new text comes
// to the editor once; an edit made meanwhile wins.
export function formatSide<S extends string, A>(texts: ToolTexts<S, A>, side: S): void {
  texts.makeSideText(side, (at) => formatSideText<A>(at, side), "drop").catch((failure: unknown) => notifyFailure(failure, "Invalid JSON"));
}
