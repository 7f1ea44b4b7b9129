import { useCallback, useEffect, useState } from "react";

import { setWindowTitle } from "../bridge/app";
import { fileNameOf, getLaunchFile, pickAndReadFile, readFile, saveFileAs, writeFile } from "../bridge/files";
import { isDesktopHost } from "../bridge/host";

const TITLE_PREFIX = "Vellumtide \u2014 ";

function describe(failure: unknown): string {
  return typeof failure === "string" ? failure : String(failure);
}

// The document text, the file it belongs to and the Open, Save and Save As flows.
export function useDocumentFile(notify: (message: string) => void) {
  const [text, setText] = useState("");
  const [path, setPath] = useState<string | null>(null);

  useEffect(() => {
    void setWindowTitle(TITLE_PREFIX + (path === null ? "Untitled" : fileNameOf(path)));
  }, [path]);

  useEffect(() => {
    if (!isDesktopHost()) return undefined;
    let current = true;
    void getLaunchFile()
      .then(async (launch) => {
        if (launch === null) return;
        const content = await readFile(launch);
        if (!current) return;
        setText(content);
        setPath(launch);
      })
      .catch(() => {}); // an unreadable launch file opens nothing
    return () => {
      current = false;
    };
  }, []);

  const open = useCallback(async () => {
    try {
      const picked = await pickAndReadFile();
      if (picked === null) return;
      setText(picked.content);
      setPath(picked.path);
      notify(`Opened ${fileNameOf(picked.path)}`);
    } catch (failure) {
      notify(describe(failure));
    }
  }, [notify]);

  const saveAs = useCallback(async () => {
    try {
      const chosen = await saveFileAs(text, path === null ? undefined : fileNameOf(path));
      if (chosen === null) return;
      setPath(chosen);
      notify(`Saved ${fileNameOf(chosen)}`);
    } catch (failure) {
      notify(describe(failure));
    }
  }, [text, path, notify]);

  const save = useCallback(async () => {
    if (path === null) return saveAs();
    try {
      await writeFile(path, text);
      notify(`Saved ${fileNameOf(path)}`);
    } catch (failure) {
      notify(describe(failure));
    }
  }, [text, path, saveAs, notify]);

  return { text, setText, path, open, save, saveAs };
}
