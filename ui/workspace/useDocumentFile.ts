import { useCallback, useEffect, useRef, useState } from "react";

import { setWindowTitle } from "../bridge/app";
import { convertImport } from "../bridge/engine";
import { fileNameOf, getLaunchFile, pickAndReadFile, readFile, saveFileAs, writeFile } from "../bridge/files";
import { isDesktopHost } from "../bridge/host";
import { notify, notifyFailure } from "../shell/notify";
import { useAppStore } from "../state/store";

const TITLE_PREFIX = "Vellumtide \u2014 ";

// A file's text converted by its name (XML, CSV, YAML become JSON); throws the
// conversion's message when it fails.
async function convertByName(content: string, path: string): Promise<string> {
  const outcome = await convertImport(content, fileNameOf(path));
  if (outcome.text === null) throw outcome.notice?.text ?? "";
  return outcome.text;
}

// The document text, the file it belongs to and the Open, Save and Save As flows. The file
// path and the text's version are the document's, in the interface store.
export function useDocumentFile() {
  const [text, setDocumentText] = useState("");
  const path = useAppStore((s) => s.document.filePath);
  const setPath = useAppStore((s) => s.setFilePath);
  const setText = useCallback((next: string) => {
    setDocumentText(next);
    useAppStore.getState().textChanged();
  }, []);
  const latest = useRef({ text, path });
  latest.current = { text, path };

  // Only a file that read and converted replaces the document and becomes the current file.
  const loadFile = useCallback((content: string, from: string) => {
    setText(content);
    setPath(from);
    void setWindowTitle(TITLE_PREFIX + fileNameOf(from));
    notify("success", `Opened ${fileNameOf(from)}`);
  }, [setText, setPath]);

  useEffect(() => {
    if (!isDesktopHost()) return undefined;
    void setWindowTitle(TITLE_PREFIX + "Untitled");
    let current = true;
    void getLaunchFile()
      .then(async (launch) => {
        if (launch === null) return;
        const converted = await convertByName(await readFile(launch), launch);
        if (current) loadFile(converted, launch);
      })
      .catch(() => {}); // an unreadable launch file opens nothing, silently
    return () => {
      current = false;
    };
  }, [loadFile]);

  const open = useCallback(async () => {
    try {
      const picked = await pickAndReadFile();
      if (picked === null) return;
      loadFile(await convertByName(picked.content, picked.path), picked.path);
    } catch (failure) {
      notifyFailure(failure, "Unable to open file");
    }
  }, [loadFile]);

  const saveAs = useCallback(async () => {
    const { text: contents, path: current } = latest.current;
    try {
      const chosen = await saveFileAs(contents, current === null ? undefined : fileNameOf(current));
      if (chosen === null) return;
      setPath(chosen);
      void setWindowTitle(TITLE_PREFIX + fileNameOf(chosen));
      notify("success", `Saved ${fileNameOf(chosen)}`);
    } catch (failure) {
      notifyFailure(failure, "Unable to save file");
    }
  }, [setPath]);

  const save = useCallback(async () => {
    const { text: contents, path: current } = latest.current;
    if (current === null) return saveAs();
    try {
      await writeFile(current, contents);
      notify("success", `Saved ${fileNameOf(current)}`);
    } catch (failure) {
      notifyFailure(failure, "Unable to save file");
    }
  }, [saveAs]);

  return { text, setText, path, open, save, saveAs };
}
