// The X clipboard as a user would paste it, read with xclip.
import { execFileSync } from "node:child_process";

export function clipboardText() {
  try {
    return execFileSync("xclip", ["-selection", "clipboard", "-o"], { encoding: "utf8", timeout: 5000, stdio: ["ignore", "pipe", "ignore"] });
  } catch {
    return ""; // nothing on the clipboard yet
  }
}

// xclip stays in the background to serve the selection; it must not hold our pipes. Text is
// offered as UTF8_STRING only, as terminals and many X programs offer it; `target` offers
// other content (an image).
export function putOnClipboard(text, target = "UTF8_STRING") {
  execFileSync("xclip", ["-selection", "clipboard", "-t", target, "-i"], { input: text, stdio: ["pipe", "ignore", "ignore"] });
}
