import type { monaco } from "./monaco";

// What the code editor remembers of its hidden input: the text it put there and the caret
// it set. It reads every typed key as the difference from this state.
interface InputState {
  value: string;
  selectionStart: number;
  selectionEnd: number;
}

// The editor keeps the state on its input handler, which it does not hand out.
function rememberedState(editor: monaco.editor.IStandaloneCodeEditor): InputState | undefined {
  const view = (editor as unknown as { _modelData?: { view?: { _editContext?: { _textAreaInput?: { textAreaState?: InputState } } } } })._modelData?.view;
  return view?._editContext?._textAreaInput?.textAreaState;
}

// The editor keeps a copy of the text around its caret in a hidden text area and reads each
// key as the change to that copy. Something else may move the area's caret without a key:
// a driver giving it the focus puts a caret that sits at the start at the end. This engine
// tells the editor nothing of it, so the next key was read as the copy typed over again
// (after Paste, Ctrl+Home and a key pasted the text once more). Before each key the caret
// goes back to where the editor set it.
export function guardEditorCaret(editor: monaco.editor.IStandaloneCodeEditor): monaco.IDisposable {
  const area = editor.getDomNode()?.querySelector("textarea");
  if (!area) return { dispose() {} };
  const onKey = () => {
    const state = rememberedState(editor);
    if (state === undefined || area.value !== state.value) return;
    if (area.selectionStart === state.selectionStart && area.selectionEnd === state.selectionEnd) return;
    area.setSelectionRange(state.selectionStart, state.selectionEnd);
  };
  area.addEventListener("keydown", onKey, true);
  return { dispose: () => area.removeEventListener("keydown", onKey, true) };
}
