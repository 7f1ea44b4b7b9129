import { readdirSync, readFileSync } from "node:fs";

// The peak resident memory (VmHWM, MiB) of the program under test and of the web processes
// it started.
export function programPeakMemory() {
  const status = (pid) => {
    try {
      return readFileSync(`/proc/${pid}/status`, "utf8");
    } catch {
      return "";
    }
  };
  const field = (text, name) => text.match(new RegExp(`^${name}:\\s*(.*)$`, "m"))?.[1] ?? "";
  const all = readdirSync("/proc").filter((d) => /^\d+$/.test(d));
  const host = all.filter((pid) => field(status(pid), "Name") === "vellumtide");
  // The web processes may run under a sandbox launcher: any ancestor counts.
  const descends = (pid) => {
    for (let at = pid, depth = 0; at && at !== "0" && depth < 6; depth++) {
      at = field(status(at), "PPid");
      if (host.includes(at)) return true;
    }
    return false;
  };
  const web = all.filter((pid) => field(status(pid), "Name").startsWith("WebKitWebProces") && descends(pid));
  const peak = (pids) => pids.reduce((sum, pid) => sum + Number(field(status(pid), "VmHWM").replace(/\D/g, "") || 0), 0) / 1024;
  return { hostPeakMiB: peak(host), webPeakMiB: peak(web) };
}
