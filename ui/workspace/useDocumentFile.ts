import { useCallback, useEffect } from "react";

import { setWindowTitle } from "../bridge/app";
import { DEFAULT_SAVE_NAME, fileNameOf, getLaunchFile, OPEN_FILTERS, SAVE_FILTERS } from "../bridge/files";
import { callBridge, isDesktopHost } from "../bridge/host";
import { isOutOfStep, recoverWorkspace, type WorkspaceCalls } from "../bridge/workspace";
import { notify, notifyFailure } from "../shell/notify";
import { useAppStore } from "../state/store";
import type { DocumentSync } from "./documentSync";

const TITLE_PREFIX = "Vellumtide \u2014 ";
const VIEW_RESTARTED = "The view stopped and was restarted; your text is back as it was.";

// The file the document belongs to and the Open, Save and Save As flows. The host reads and
// converts an opened file and writes a saved one from its copy of the text: the text itself
// crosses once, host to editor, on Open. The file path is the document's, in the store.
export function useDocumentFile(calls: WorkspaceCalls, sync: DocumentSync) {
  const path = useAppStore((s) => s.document.filePath);
  const setPath = useAppStore((s) => s.setFilePath);

  // Only a file that read and converted replaces the document and becomes the current file.
  const openPath = useCallback(
    async (from: string, stillWanted: () => boolean = () => true) => {
      const reserved = sync.reserve();
      try {
        const opened = await calls.openFile(from, reserved.version);
        if (!stillWanted()) return;
        sync.adopt(reserved, opened.text ?? "", "replace", opened.lines);
      } finally {
        sync.release(reserved); // adopted, failed or no longer wanted
      }
      setPath(from);
      void setWindowTitle(TITLE_PREFIX + fileNameOf(from));
      notify("success", `Opened ${fileNameOf(from)}`);
    },
    [calls, sync, setPath],
  );

  // After the view's process crashed, the text it held comes back from the host instead of
  // the launch file, unsaved edits and all.
  const recover = useCallback(async (): Promise<boolean> => {
    const recovered = await recoverWorkspace();
    if (recovered === null) return false;
    const reserved = sync.reserve();
    try {
      sync.adopt(reserved, recovered.text, "replace", recovered.lines);
    } finally {
      sync.release(reserved);
    }
    setPath(recovered.filePath);
    void setWindowTitle(TITLE_PREFIX + (recovered.filePath === null ? "Untitled" : fileNameOf(recovered.filePath)));
    notify("warning", VIEW_RESTARTED);
    return true;
  }, [sync, setPath]);

  useEffect(() => {
    if (!isDesktopHost()) return undefined;
    void setWindowTitle(TITLE_PREFIX + "Untitled");
    let current = true;
    // A launch file that cannot be opened is reported as the Open dialog's choice would be.
    void recover()
      .then(async (recovered) => {
        if (recovered || !current) return;
        const launch = await getLaunchFile();
        if (launch !== null) await openPath(launch, () => current);
      })
      .catch((failure: unknown) => {
        if (current) notifyFailure(failure, "Unable to open file");
      });
    return () => {
      current = false;
    };
  }, [openPath, recover]);

  const open = useCallback(async () => {
    try {
      const chosen = await callBridge("dialog.open", { filters: OPEN_FILTERS });
      if (typeof chosen === "string") await openPath(chosen);
    } catch (failure) {
      notifyFailure(failure, "Unable to open file");
    }
  }, [openPath]);

  const writeTo = useCallback(
    (target: string, overwrite = false) => sync.onMirror((version) => calls.save(target, version, overwrite), isOutOfStep),
    [calls, sync],
  );

  const saveAs = useCallback(async () => {
    const current = useAppStore.getState().document.filePath;
    try {
      const defaultName = current === null ? DEFAULT_SAVE_NAME : fileNameOf(current);
      const chosen = await callBridge("dialog.save", { defaultName, filters: SAVE_FILTERS });
      if (typeof chosen !== "string") return;
      await writeTo(chosen, true); // the dialog has asked about a file already there
      setPath(chosen);
      void setWindowTitle(TITLE_PREFIX + fileNameOf(chosen));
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
      if (change !== null) {
        const choice = await callBridge("dialog.changed_on_disk", { path: current, vanished: change === "vanished" });
        if (choice === "saveAs") return saveAs();
        if (choice !== "overwrite") return;
        await writeTo(current, true);
      }
      notify("success", `Saved ${fileNameOf(current)}`);
    } catch (failure) {
      notifyFailure(failure, "Unable to save file");
    }
  }, [saveAs, writeTo]);

  return { path, open, save, saveAs };
}
