import { readdirSync, readFileSync } from "node:fs";

// The peak resident memory (VmHWM, MiB) of the program under test and of the web processes
// it started, and what they hold now (VmRSS). The program is the one launched with
// `launchFile` on its command line: other programs of the same name on a shared machine
// are not counted.
export function programPeakMemory(launchFile) {
  const status = (pid) => {
    try {
      return readFileSync(`/proc/${pid}/status`, "utf8");
    } catch {
      return "";
    }
  };
  const field = (text, name) => text.match(new RegExp(`^${name}:\\s*(.*)$`, "m"))?.[1] ?? "";
  const all = readdirSync("/proc").filter((d) => /^\d+$/.test(d));
  const commandLine = (pid) => {
    try {
      return readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0");
    } catch {
      return [];
    }
  };
  const host = all.filter((pid) => field(status(pid), "Name") === "vellumtide" && commandLine(pid).includes(launchFile));
  // The web processes may run under a sandbox launcher: any ancestor counts.
  const descends = (pid) => {
    for (let at = pid, depth = 0; at && at !== "0" && depth < 6; depth++) {
      at = field(status(at), "PPid");
      if (host.includes(at)) return true;
    }
    return false;
  };
  const web = all.filter((pid) => field(status(pid), "Name").startsWith("WebKitWebProces") && descends(pid));
  const sum = (pids, name) => pids.reduce((total, pid) => total + Number(field(status(pid), name).replace(/\D/g, "") || 0), 0) / 1024;
  return { hostPeakMiB: sum(host, "VmHWM"), webPeakMiB: sum(web, "VmHWM"), hostNowMiB: sum(host, "VmRSS"), webNowMiB: sum(web, "VmRSS") };
}
