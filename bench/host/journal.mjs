// Typing into a 50 MB document with the unsaved-text journal and without it, side by side
// in one run (runs alternate): key-to-paint latency, and the bytes the journal writes per
// keystroke (its edit records, read back from the log; the one snapshot of the first edit
// is counted apart). Without the journal, the state folder is a file, so the program
// cannot keep one and works on without it. Notices (the "Opened" one, the warning that no
// journal can be kept) are closed before the first key in both, so neither run types
// under an animation the other lacks. Then 20 tries of a kill -9 at a random moment
// while typing into a small document: the next start must give back the text as of the last
// change made at least 0.5 s before the kill, or a later one.
// Usage: node bench/host/journal.mjs [path to vellumtide] [runs of each] [kill tries]
import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { editorText, waitForEditorText } from "../../e2e/lib/editor.mjs";
import { startRealProgram } from "../lib/real_program.mjs";
import { median, mib, percentile, typingLatencies, writeDocument } from "./large_document.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const binary = path.resolve(process.argv[2] ?? path.join(here, "..", "..", "build", "release", "host", "vellumtide"));
const runs = Number(process.argv[3] ?? 2);
const killTries = Number(process.argv[4] ?? 20);
const EDIT_RECORD = 5;

const home = mkdtempSync(path.join(tmpdir(), "vellumtide-bench-"));
const program = await startRealProgram(binary, home);
const { env } = program;
// Loaded once the harness knows its driver and binary.
const { programKeepingUnsavedText } = await import("../../e2e/lib/program.mjs");
const stateFolder = path.join(env.XDG_STATE_HOME, "vellumtide");

// Launches with the journal on (a fresh folder) or off (a file where the folder should be).
function launchWithJournal(on) {
  return (args) => {
    rmSync(stateFolder, { recursive: true, force: true });
    if (!on) writeFileSync(stateFolder, "");
    return program.launch(args, { keepUnsaved: true });
  };
}

// The edit records in the kept journal's logs ({count, bytes}), and its snapshots' size.
function journalWritten() {
  const written = { edits: 0, editBytes: 0, snapshotBytes: 0 };
  for (const id of readdirSync(stateFolder)) {
    const folder = path.join(stateFolder, id);
    for (const name of readdirSync(folder)) {
      if (name.startsWith("snapshot-")) written.snapshotBytes += statSync(path.join(folder, name)).size;
      if (!name.startsWith("log-")) continue;
      const log = readFileSync(path.join(folder, name));
      for (let at = 20; at + 13 <= log.length; ) {
        const length = Number(log.readBigUInt64LE(at + 5));
        if (log[at + 4] === EDIT_RECORD) {
          written.edits += 1;
          written.editBytes += 13 + length;
        }
        at += 13 + length;
      }
    }
  }
  return written;
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Closes the notices once the last has come (a click closes one).
async function closeNotices(app) {
  await pause(1500);
  await app.driver.wait(async () => {
    const notices = await app.driver.findElements({ css: ".Toastify__toast" });
    for (const notice of notices) await notice.click().catch(() => {});
    return notices.length === 0;
  }, 30000, "notices still shown");
}

// Types at random intervals, kills the program at a random moment, starts it again and
// compares. True when the restored text is one the editor held at or after the last change
// made 0.5 s or more before the kill.
async function killWhileTyping(file) {
  let app = await launchWithJournal(true)([file]);
  await waitForEditorText(app, "[]");
  // The editor redraws its lines as it starts: a line found may be gone by the click.
  for (let attempt = 1; ; attempt++) {
    try {
      await (await app.find(".page--viewer .monaco-editor .view-line")).click();
      break;
    } catch (failure) {
      if (attempt === 5) throw failure;
      await pause(300);
    }
  }
  const held = [];
  const killAt = Date.now() + 1500 + Math.random() * 3000;
  while (Date.now() < killAt) {
    execFileSync("xdotool", ["type", "--delay", "0", String(held.length % 10)], { env });
    held.push({ at: Date.now(), text: await editorText(app) });
    await pause(Math.random() * 300);
  }
  held.push({ at: Date.now(), text: await editorText(app) }); // a key the last read missed
  const pid = programKeepingUnsavedText();
  const killed = Date.now();
  process.kill(pid, "SIGKILL");
  await Promise.race([app.quit().catch(() => {}), pause(5000)]);
  app = await program.launch([], { keepUnsaved: true });
  try {
    await app.driver.wait(async () => (await editorText(app)) !== "", 30000).catch(() => {});
    const restored = await editorText(app);
    const settled = held.filter((h) => h.at <= killed - 500).at(-1);
    const allowed = held.filter((h) => settled === undefined || h.at >= settled.at).map((h) => h.text);
    return allowed.includes(restored);
  } finally {
    await app.quit();
  }
}

try {
  const small = path.join(home, "small.json");
  writeFileSync(small, "[]");
  let whole = 0;
  for (let tryNo = 0; tryNo < killTries; tryNo++) if (await killWhileTyping(small)) whole += 1;
  console.log(`kill -9 while typing: ${whole} of ${killTries} tries restored the text as of 0.5 s before the kill or later`);

  const file = path.join(home, "large-50e6.json");
  writeDocument(file, 50e6);
  const latencies = { on: [], off: [] };
  const written = [];
  for (let run = 0; run < runs; run++) {
    for (const on of [true, false]) {
      latencies[on ? "on" : "off"].push(...(await typingLatencies(launchWithJournal(on), env, file, closeNotices)));
      if (on) written.push(journalWritten());
    }
  }
  for (const mode of ["on", "off"]) {
    const l = latencies[mode];
    console.log(
      `typing in ${mib(file)} MiB, journal ${mode}: key to paint median ${median(l).toFixed(1)} ms, ` +
        `95th percentile ${percentile(l, 0.95).toFixed(1)} ms, worst ${Math.max(...l).toFixed(1)} ms (${l.length} keys)`,
    );
  }
  const edits = written.reduce((n, w) => n + w.edits, 0);
  const bytes = written.reduce((n, w) => n + w.editBytes, 0);
  console.log(
    `journal: ${(bytes / edits).toFixed(1)} bytes written per keystroke over ${edits} edits (record header 13 bytes); ` +
      `snapshot of the first edit ${(written[0].snapshotBytes / 1048576).toFixed(1)} MiB, written in the background`,
  );
} finally {
  program.stop();
  rmSync(home, { recursive: true, force: true });
}
