// The workspace's calls to the host, where its text lives (a mirror beside its worker).
// The editor sends its changes; whole texts the host makes (opened, imported, pasted,
// transformed) come back once, fetched from the program's own scheme.

import type { EngineNotice } from "./engine";
import { fetchHostText, fetchLineIndex } from "./files";
import { isBridgeError } from "./bridgeError";
import { callBridge } from "./host";
import type { BigTextFacts, FileChangeOnDisk, FileWriteProgress, HostTextAnswer, HostTextLines, LineIndex, ParseAnswer, RecoveredWorkspace, TextChange, WorkProgress } from "./protocol";
import { wholeText } from "./wholeText";

// The host no longer holds the text at the version named: the page sends it whole and repeats.
export function isOutOfStep(failure: unknown): boolean {
  return isBridgeError(failure, "out_of_step");
}

export type TextAction = "beautify" | "minify" | "stringify" | "parse" | "fix";

// A text made by the host, fetched, with what came with it.
export interface HostText {
  text: string | null;
  lines: LineIndex | null;
  notice: EngineNotice | null;
  handle: number | null;
  big: BigTextFacts | null; // kept by the host for the big-text view; `text` is then null
}

// A text the host made, taken from where it waits, with its line index when it is big.
export async function fetchMadeText(at: string | null, lines: HostTextLines | null): Promise<{ text: string | null; lines: LineIndex | null }> {
  const [text, index] = await Promise.all([at === null ? null : fetchHostText(at, lines?.singleByte), lines === null ? null : fetchLineIndex(lines)]);
  return { text, lines: index };
}

async function fetched(answer: HostTextAnswer): Promise<HostText> {
  return { ...(await fetchMadeText(answer.text, answer.lines)), notice: answer.notice, handle: answer.handle, big: answer.big };
}

// Calls on one workspace. Every call waits for the workspace to start, in the order made,
// so the host receives them in that order.
export class WorkspaceCalls {
  private readonly workspace: Promise<number>;
  private closed = false;
  // The file of a workspace a crashed page left, taken over by this page: its text comes as
  // a reopened one (`reopen`). Null when the workspace was started afresh.
  readonly recovered: Promise<RecoveredWorkspace | null>;

  // `journal`: the host keeps the text's unsaved changes on disk (the viewer's workspace),
  // and `problem` hears, once, when it stopped doing so. The viewer's takes over the
  // workspace a crashed page left, when there is one.
  constructor(private readonly journal: { problem: (why: string) => void } | null = null) {
    this.recovered = journal === null ? Promise.resolve(null) : callBridge("workspace.recover", {}).catch(() => null);
    this.workspace = this.recovered.then(async (kept) => {
      if (kept !== null) return kept.workspace;
      return (await callBridge("workspace.start", { journaled: journal !== null })).workspace;
    });
  }

  close(): void {
    if (this.closed) return;
    this.closed = true;
    void this.workspace.then((workspace) => callBridge("workspace.stop", { workspace })).catch(() => {});
  }

  async edit(base: number, version: number, changes: TextChange[]): Promise<boolean> {
    const workspace = await this.workspace;
    const answer = await callBridge("workspace.edit", { workspace, base, version, changes });
    if (answer.journalProblem !== undefined) this.journal?.problem(answer.journalProblem);
    return answer.accepted;
  }

  // A kept text of an earlier run becomes this workspace's, at `version`.
  async restore(journal: string, version: number): Promise<HostText & { path: string | null; changedOnDisk: boolean }> {
    const answer = await callBridge("workspace.restore", { workspace: await this.workspace, journal, version });
    return { ...(await fetched(answer)), path: answer.path, changedOnDisk: answer.changedOnDisk };
  }

  // The text this workspace kept while its page was away (or crashed), at the new page's `version`.
  async reopen(version: number): Promise<HostText> {
    return fetched(await callBridge("workspace.reopen", { workspace: await this.workspace, version }));
  }

  // The editor's whole text. A text holding a lone surrogate rides inside the envelope, which
  // keeps it; any other beside it, unescaped.
  async setText(version: number, text: string): Promise<void> {
    const workspace = await this.workspace;
    const call = wholeText({ workspace, version }, text);
    await callBridge("workspace.set_text", call.params, call.body);
  }

  async parse(id: number, version: number): Promise<ParseAnswer> {
    return callBridge("workspace.parse", { workspace: await this.workspace, id, version });
  }

  // How far a file read or a parse has got; null when neither runs.
  async progress(): Promise<WorkProgress | null> {
    return callBridge("workspace.progress", { workspace: await this.workspace });
  }

  // The running parse stops; the parse asked for answers the cancelled error.
  async cancelParse(): Promise<void> {
    await callBridge("workspace.cancel_parse", { workspace: await this.workspace });
  }

  async check(version: number): Promise<EngineNotice | null> {
    return callBridge("workspace.check", { workspace: await this.workspace, version });
  }

  async transform(action: TextAction, base: number, version: number): Promise<HostText> {
    return fetched(await callBridge("workspace.transform", { workspace: await this.workspace, action, base, version }));
  }

  async openFile(path: string, version: number): Promise<HostText> {
    return fetched(await callBridge("workspace.open_file", { workspace: await this.workspace, path, version }));
  }

  // The big text at `base` handed to the editor after all.
  async toEditor(base: number, version: number): Promise<HostText> {
    return fetched(await callBridge("workspace.to_editor", { workspace: await this.workspace, base, version }));
  }

  async importText(raw: string, fileName: string, mediaType: string, version: number): Promise<HostText> {
    const workspace = await this.workspace;
    return fetched(await callBridge("workspace.import", { workspace, version, fileName, mediaType }, raw));
  }

  async paste(version: number): Promise<HostText> {
    return fetched(await callBridge("workspace.paste", { workspace: await this.workspace, version }));
  }

  async copy(version: number): Promise<boolean> {
    return (await callBridge("workspace.copy", { workspace: await this.workspace, version })).copied;
  }

  // Writes nothing when the file changed on disk, unless `overwrite`; says what changed, or
  // that the save was cancelled (the file as it was).
  async save(path: string, version: number, overwrite = false): Promise<{ changedOnDisk: FileChangeOnDisk | null; cancelled: boolean }> {
    return callBridge("workspace.save", { workspace: await this.workspace, version, path, overwrite });
  }

  // Streams the export from `handle`, the parse of this version, when there is one.
  async exportAs(format: string, version: number, handle: number | null): Promise<{ path: string | null; notice: EngineNotice | null }> {
    const workspace = await this.workspace;
    return callBridge("workspace.export", handle === null ? { workspace, version, format } : { workspace, version, format, handle });
  }

  // The save or export under way, or null.
  async writeProgress(): Promise<FileWriteProgress | null> {
    return callBridge("workspace.write_progress", { workspace: await this.workspace });
  }

  async cancelWrite(): Promise<void> {
    await callBridge("workspace.write_cancel", { workspace: await this.workspace });
  }
}
