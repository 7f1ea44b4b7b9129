import { useCallback, useEffect, useState } from "react";

import { setWindowTitle } from "../bridge/app";
import { DEFAULT_SAVE_NAME, fileNameOf, getLaunchFile, OPEN_FILTERS, SAVE_FILTERS } from "../bridge/files";
import { callBridge, isDesktopHost } from "../bridge/host";
import { isOutOfStep, type HostText, type WorkspaceCalls } from "../bridge/workspace";
import { notify, notifyFailure } from "../shell/notify";
import { useAppStore } from "../state/store";
import type { FileChangeOnDisk, KeptText } from "../bridge/protocol";
import type { DocumentSync } from "./documentSync";
import { showMadeText } from "./bigText/useBigText";
import { offerKeptTexts } from "./keptTexts";
import type { LeftWorkspace } from "./useWorkspaceDocument";

const TITLE_PREFIX = "Vellumtide \u2014 ";
const SAVE_CANCELLED = "Save cancelled; the file is as it was.";
const VIEW_RESTARTED = "The view stopped and was restarted; your text is back as it was.";

// The file's name alone: whether the text is saved shows in the journal's notices, not here.
function titleOf(path: string | null): string {
  return TITLE_PREFIX + (path === null ? "Untitled" : fileNameOf(path));
}

// The file the document belongs to and the Open, Save and Save As flows. The host reads and
// converts an opened file and writes a saved one from its copy of the text: the text itself
// crosses once, host to editor, on Open. The file path is the document's, in the store.
// A viewer page opening again takes the text its workspace kept (`reopened`); the first one
// of a run opens the launch file and brings back or offers what an earlier run left unsaved.
export function useDocumentFile(calls: WorkspaceCalls, sync: DocumentSync, reopened: LeftWorkspace | null) {
  const path = useAppStore((s) => s.document.filePath);
  const setPath = useAppStore((s) => s.setFilePath);

  useEffect(() => {
    if (isDesktopHost()) void setWindowTitle(titleOf(path));
  }, [path]);

  // A text the host makes for the editor at a reserved version, adopted whatever the editor
  // holds; false when no longer wanted.
  const takeHostText = useCallback(
    async (make: (version: number) => Promise<HostText>, stillWanted: () => boolean) => {
      const reserved = sync.reserve("replace");
      try {
        const made = await make(reserved.version);
        if (!stillWanted()) return false;
        sync.adopt(reserved, made.text ?? "", made.lines);
        showMadeText(made, reserved.version);
        return true;
      } finally {
        sync.release(reserved); // adopted, failed or no longer wanted
      }
    },
    [sync],
  );

  // Only a file that read and converted replaces the document and becomes the current file.
  const openPath = useCallback(
    async (from: string, stillWanted: () => boolean = () => true) => {
      const { setOpening } = useAppStore.getState();
      setOpening(true);
      const taken = await takeHostText((version) => calls.openFile(from, version), stillWanted).finally(() => setOpening(false));
      if (!taken) return;
      setPath(from);
      notify("success", `Opened ${fileNameOf(from)}`);
    },
    [calls, takeHostText, setPath],
  );

  const restore = useCallback(
    async (kept: KeptText) => {
      let restoredPath: string | null = null;
      const taken = await takeHostText(async (version) => {
        const restored = await calls.restore(kept.id, version);
        restoredPath = restored.path;
        return restored;
      }, () => true);
      if (!taken) return;
      setPath(restoredPath);
    },
    [calls, takeHostText, setPath],
  );

  const discardRestored = useCallback(() => {
    sync.replaceAsEdit(""); // an empty text ends its journal
    setPath(null);
  }, [sync, setPath]);

  // After the view's process crashed, its workspace is this page's: the text it held comes
  // back as a reopened one instead of the launch file, unsaved edits, journal and all.
  const recover = useCallback(
    async (stillWanted: () => boolean): Promise<boolean> => {
      const recovered = await calls.recovered;
      if (recovered === null) return false;
      setPath(recovered.filePath);
      await takeHostText((version) => calls.reopen(version), stillWanted);
      notify("warning", VIEW_RESTARTED);
      return true;
    },
    [calls, setPath, takeHostText],
  );

  // The code editor waits for the text the page starts with: a big launch file goes to the
  // big-text view and never pays for the editor's start, whose long tasks would stall the
  // window while the file is read.
  const [started, setStarted] = useState(() => !isDesktopHost());

  useEffect(() => {
    if (!isDesktopHost()) return undefined;
    let current = true;
    const stillWanted = () => current;
    const settle = () => {
      if (current) setStarted(true);
    };
    if (reopened !== null) {
      setPath(reopened.filePath);
      void takeHostText((version) => calls.reopen(version), stillWanted)
        .catch(() => {})
        .finally(settle);
    } else {
      // After a crash of the view the host's text comes back; else the launch file opens and
      // what an earlier run left unsaved is offered.
      void recover(stillWanted)
        .then(async (recovered) => {
          if (recovered || !current) return;
          const launch = await getLaunchFile();
          // A launch file that cannot be opened is reported as the Open dialog's choice would be.
          if (launch !== null) {
            await openPath(launch, stillWanted).catch((failure: unknown) => {
              if (current) notifyFailure(failure, "Unable to open file");
            });
          }
          settle();
          if (current) await offerKeptTexts({ launched: launch !== null, restore, discardRestored });
        })
        .catch(() => {})
        .finally(settle);
    }
    return () => {
      current = false;
    };
    // Once per page: the text it starts with.
  }, []);

  const open = useCallback(async () => {
    try {
      const chosen = await callBridge("dialog.open", { filters: OPEN_FILTERS });
      if (typeof chosen === "string") await openPath(chosen);
    } catch (failure) {
      notifyFailure(failure, "Unable to open file");
    }
  }, [openPath]);

  // What changed on disk, or "cancelled" when the user stopped the write (the file as it was).
  const writeTo = useCallback(
    async (target: string, overwrite = false): Promise<FileChangeOnDisk | "cancelled" | null> => {
      const store = useAppStore.getState();
      store.setWriting("save");
      try {
        const answer = await sync.onMirror((version) => calls.save(target, version, overwrite), isOutOfStep);
        return answer.cancelled ? "cancelled" : answer.changedOnDisk;
      } finally {
        store.setWriting(null);
      }
    },
    [calls, sync],
  );

  const saveAs = useCallback(async () => {
    const current = useAppStore.getState().document.filePath;
    try {
      const defaultName = current === null ? DEFAULT_SAVE_NAME : fileNameOf(current);
      const chosen = await callBridge("dialog.save", { defaultName, filters: SAVE_FILTERS });
      if (typeof chosen !== "string") return;
      // The dialog has asked about a file already there.
      if ((await writeTo(chosen, true)) === "cancelled") return notify("information", SAVE_CANCELLED);
      setPath(chosen);
      notify("success", `Saved ${fileNameOf(chosen)}`);
    } catch (failure) {
      notifyFailure(failure, "Unable to save file");
    }
  }, [writeTo, setPath]);

  const save = useCallback(async () => {
    const current = useAppStore.getState().document.filePath;
    if (current === null) return saveAs();
    try {
      // A file another program changed or deleted is overwritten only if the user says so.
      const change = await writeTo(current);
      if (change === "cancelled") return notify("information", SAVE_CANCELLED);
      if (change !== null) {
        const choice = await callBridge("dialog.changed_on_disk", { path: current, vanished: change === "vanished" });
        if (choice === "saveAs") return saveAs();
        if (choice !== "overwrite") return;
        if ((await writeTo(current, true)) === "cancelled") return notify("information", SAVE_CANCELLED);
      }
      notify("success", `Saved ${fileNameOf(current)}`);
    } catch (failure) {
      notifyFailure(failure, "Unable to save file");
    }
  }, [saveAs, writeTo]);

  return { path, started, open, save, saveAs };
}
