// The processes of the program this run started: its own, and those below it (the web
// process, its sandbox), read from /proc.
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";

// This run's program is the one whose data folder is this run's.
export function programProcess() {
  let running;
  try {
    running = execFileSync("pgrep", ["-x", "vellumtide"], { encoding: "utf8" });
  } catch {
    return undefined;  // none
  }
  return running.trim().split("\n").find((pid) => {
    try {
      return readFileSync(`/proc/${pid}/environ`, "utf8").split("\0").includes(`XDG_DATA_HOME=${process.env.XDG_DATA_HOME}`);
    } catch {
      return false;
    }
  });
}

export function descendants(root) {
  const children = new Map();
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const parent = stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1];
      children.set(parent, [...(children.get(parent) ?? []), pid]);
    } catch {}
  }
  const out = [];
  for (const queue = [String(root)]; queue.length > 0;) {
    for (const child of children.get(queue.shift()) ?? []) {
      out.push(child);
      queue.push(child);
    }
  }
  return out;
}

export function processName(pid) {
  try {
    return readFileSync(`/proc/${pid}/comm`, "utf8").trim();
  } catch {
    return "";
  }
}
