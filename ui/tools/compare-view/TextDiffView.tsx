import { useEffect, useRef, useState } from "react";

import { monaco } from "../../workspace/monaco";
import { useDarkTheme } from "../../workspace/theme";
import { diffViewOptions } from "./diffViewOptions";

export interface CompareTexts {
  left: string;
  right: string;
}

const SECOND_LAYOUT_MS = 100;

function LoadingEditor() {
  return (
    <div className="compare-loading" role="status" aria-label="Loading editor">
      <span /><span /><span /><span />
    </div>
  );
}

// The editable diff of two texts. It starts from `texts` and writes every edit of either
// side back into it, so a rebuilt view (a change of layout) carries on with the same texts.
export function TextDiffView({ texts, sideBySide }: { texts: CompareTexts; sideBySide: boolean }) {
  const host = useRef<HTMLDivElement>(null);
  const [ready, setReady] = useState(false);
  const dark = useDarkTheme();

  useEffect(() => {
    const frame = requestAnimationFrame(() => setReady(true));
    return () => cancelAnimationFrame(frame);
  }, []);

  useEffect(() => {
    const element = host.current;
    if (!ready || element === null) return undefined;
    const view = monaco.editor.createDiffEditor(element, {
      ...diffViewOptions(sideBySide),
      theme: dark ? "vellumtide-dark" : "vellumtide-light",
    });
    const original = monaco.editor.createModel(texts.left, "plaintext");
    const modified = monaco.editor.createModel(texts.right, "plaintext");
    view.setModel({ original, modified });
    const edits = [
      original.onDidChangeContent(() => {
        texts.left = original.getValue();
      }),
      modified.onDidChangeContent(() => {
        texts.right = modified.getValue();
      }),
    ];
    // The first layouts come before the page has its final size; measure again after it.
    const relayout = () => view.layout();
    const frame = requestAnimationFrame(relayout);
    const timer = window.setTimeout(relayout, SECOND_LAYOUT_MS);
    const resize = new ResizeObserver(relayout);
    resize.observe(element);
    return () => {
      cancelAnimationFrame(frame);
      window.clearTimeout(timer);
      resize.disconnect();
      for (const edit of edits) edit.dispose();
      view.dispose();
      original.dispose();
      modified.dispose();
    };
    // Built once per mount: a change of layout mounts a new view.
  }, [ready]);

  useEffect(() => {
    monaco.editor.setTheme(dark ? "vellumtide-dark" : "vellumtide-light");
  }, [dark]);

  return (
    <div className="compare-view" data-layout={sideBySide ? "side-by-side" : "inline"}>
      {!ready && <LoadingEditor />}
      <div className="compare-view__editor" ref={host} />
    </div>
  );
}
