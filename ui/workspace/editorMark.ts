// A place a tool page points the user to in one of its editors: a difference's value or the
// value a validation error is about.
import type { monaco } from "./monaco";

export type MarkTone = "added" | "removed" | "modified" | "error";

export interface EditorMark {
  from: number; // UTF-16 units into the editor's text
  to: number;
  tone: MarkTone;
}

// Selects the marked text, scrolls it into sight and tints it; the tint follows later edits
// of the text around it. No mark clears the tint, and the selection a mark made shrinks to
// a caret at its start.
export function showMark(editor: monaco.editor.ICodeEditor, tint: monaco.editor.IEditorDecorationsCollection, mark: EditorMark | null): void {
  const model = editor.getModel();
  if (mark === null || model === null) {
    const selection = editor.getSelection();
    if (tint.length > 0 && selection !== null) editor.setPosition(selection.getStartPosition());
    tint.clear();
    return;
  }
  const start = model.getPositionAt(mark.from);
  const end = model.getPositionAt(mark.to);
  const range = { startLineNumber: start.lineNumber, startColumn: start.column, endLineNumber: end.lineNumber, endColumn: end.column };
  editor.setSelection(range);
  editor.revealRangeInCenterIfOutsideViewport(range);
  tint.set([{ range, options: { inlineClassName: `editor-mark editor-mark--${mark.tone}` } }]);
}
