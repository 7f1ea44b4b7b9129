// The X clipboard as a user would paste it, read with xclip.
import { execFileSync } from "node:child_process";

export function clipboardText() {
  try {
    return execFileSync("xclip", ["-selection", "clipboard", "-o"], { encoding: "utf8", timeout: 5000, stdio: ["ignore", "pipe", "ignore"] });
  } catch {
    return ""; // nothing on the clipboard yet
  }
}

// xclip stays in the background to serve the selection; it must not hold our pipes.
export function putOnClipboard(text) {
  execFileSync("xclip", ["-selection", "clipboard", "-i"], { input: text, stdio: ["pipe", "ignore", "ignore"] });
}
