import { useEffect, useRef, useState } from "react";

import type { monaco } from "../../workspace/monaco";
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
  const [library, setLibrary] = useState<typeof monaco | null>(null);
  const dark = useDarkTheme();

  // The editor library is a chunk of its own, fetched after the page's first frame.
  useEffect(() => {
    let live = true;
    const frame = requestAnimationFrame(() => {
      void import("../../workspace/monaco").then((loaded) => {
        if (live) setLibrary(loaded.monaco);
      });
    });
    return () => {
      live = false;
      cancelAnimationFrame(frame);
    };
  }, []);

  useEffect(() => {
    const element = host.current;
    if (library === null || element === null) return undefined;
    const view = library.editor.createDiffEditor(element, {
      ...diffViewOptions(sideBySide),
      theme: dark ? "vellumtide-dark" : "vellumtide-light",
    });
    const original = library.editor.createModel(texts.left, "plaintext");
    const modified = library.editor.createModel(texts.right, "plaintext");
    view.setModel({ original, modified });
    // The overview column's viewport box fills the whole column when nothing scrolls; the
    // style sheet draws it only when there is somewhere to scroll.
    const right = view.getModifiedEditor();
    const markScrolling = () => {
      element.dataset.scrolls = String(right.getScrollHeight() > right.getLayoutInfo().height);
    };
    const edits = [
      original.onDidChangeContent(() => {
        texts.left = original.getValue();
      }),
      modified.onDidChangeContent(() => {
        texts.right = modified.getValue();
      }),
      right.onDidContentSizeChange(markScrolling),
      right.onDidLayoutChange(markScrolling),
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
  }, [library]);

  useEffect(() => {
    library?.editor.setTheme(dark ? "vellumtide-dark" : "vellumtide-light");
  }, [dark, library]);

  return (
    <div className="compare-view" data-layout={sideBySide ? "side-by-side" : "inline"}>
      {library === null && <LoadingEditor />}
      <div className="compare-view__editor" ref={host} />
    </div>
  );
}
