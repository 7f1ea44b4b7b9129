import { swapSides as swapHostSides, type DiffAnswer, type DiffSide } from "../../bridge/toolTexts";
import { isOutOfStep } from "../../bridge/workspace";
import type { ToolTexts } from "../shared/useToolTexts";

// Swap: the editors exchange their texts here and the host exchanges its copies, so no text
// crosses. Should the host's copies have drifted, the texts are sent whole instead.
export async function swapSides(texts: ToolTexts<DiffSide, DiffAnswer>): Promise<void> {
  const { left, right } = texts.syncs;
  const reserved = { left: left.reserve("replace"), right: right.reserve("replace") };
  const [leftText, rightText] = [left.currentText(), right.currentText()];
  try {
    await texts.run(async (session, answer) => ({ answer: await swapHostSides(session, reserved.left, reserved.right, answer) }));
    left.adopt(reserved.left, rightText);
    right.adopt(reserved.right, leftText);
  } catch (failure) {
    left.release(reserved.left);
    right.release(reserved.right);
    if (!isOutOfStep(failure)) throw failure;
    left.replacedByPage(rightText);
    right.replacedByPage(leftText);
  }
}
