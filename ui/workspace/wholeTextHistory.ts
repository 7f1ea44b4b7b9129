import type { monaco as Monaco } from "./monaco";

type Editor = Monaco.editor.IStandaloneCodeEditor;
type Model = Monaco.editor.ITextModel;

interface Kept {
  model: Model;
  view: Monaco.editor.ICodeEditorViewState | null;
}

// Undo and Redo across a big text's swap. A text too big to go in as an edit replaces the
// editor's model; the model it replaced is kept, so Undo, once the new model has nothing of
// its own left to undo, puts the old one back exactly (with its own history, caret and
// scroll), and Redo then brings the newer one again. One model is kept each way: a model of
// a big text holds hundreds of MB. The keys are the editor's own, which the Edit menu sends.
export class WholeTextHistory {
  private back: Kept | null = null;
  private forward: Kept | null = null;
  private readonly hasBack: Monaco.editor.IContextKey<boolean>;
  private readonly hasForward: Monaco.editor.IContextKey<boolean>;
  private readonly keys: Monaco.IDisposable[];

  constructor(
    monaco: typeof Monaco,
    private readonly editor: Editor,
    private readonly restored: () => void, // a kept text is the editor's again
  ) {
    this.hasBack = editor.createContextKey("vellumtideWholeTextBack", false);
    this.hasForward = editor.createContextKey("vellumtideWholeTextForward", false);
    // Actions, unlike commands, hold for this editor only.
    const { KeyMod, KeyCode } = monaco;
    this.keys = [
      editor.addAction({
        id: "vellumtide.wholeTextUndo",
        label: "Undo",
        keybindings: [KeyMod.CtrlCmd | KeyCode.KeyZ],
        keybindingContext: "editorTextFocus && vellumtideWholeTextBack",
        run: () => this.step("undo"),
      }),
      editor.addAction({
        id: "vellumtide.wholeTextRedo",
        label: "Redo",
        keybindings: [KeyMod.CtrlCmd | KeyCode.KeyY, KeyMod.CtrlCmd | KeyMod.Shift | KeyCode.KeyZ],
        keybindingContext: "editorTextFocus && vellumtideWholeTextForward",
        run: () => this.step("redo"),
      }),
    ];
  }

  // `model` takes the editor's place; the one it replaces is kept for Undo when `undoable`
  // (a read-only editor's texts are not the user's to undo).
  swapTo(model: Model, undoable: boolean): void {
    this.drop("forward");
    this.drop("back");
    const replaced = this.current();
    this.editor.setModel(model);
    if (undoable) this.back = replaced;
    else replaced?.model.dispose();
    this.updateKeys();
  }

  // The user changed the editor's text: what Redo would have brought back is gone.
  edited(): void {
    if (this.forward === null) return;
    this.drop("forward");
    this.updateKeys();
  }

  dispose(): void {
    for (const key of this.keys) key.dispose();
    this.drop("back");
    this.drop("forward");
  }

  // The model's own step while it has one; else the kept model across the swap.
  private step(kind: "undo" | "redo"): void {
    const model = this.editor.getModel();
    const own = kind === "undo" ? model?.canUndo() : model?.canRedo();
    const kept = kind === "undo" ? this.back : this.forward;
    if (own || kept === null) {
      this.editor.trigger("keyboard", kind, null);
      return;
    }
    const left = this.current();
    if (kind === "undo") [this.back, this.forward] = [null, left];
    else [this.forward, this.back] = [null, left];
    this.editor.setModel(kept.model);
    this.editor.restoreViewState(kept.view);
    this.editor.focus();
    this.updateKeys();
    this.restored();
  }

  private current(): Kept | null {
    const model = this.editor.getModel();
    return model === null ? null : { model, view: this.editor.saveViewState() };
  }

  private drop(which: "back" | "forward"): void {
    this[which]?.model.dispose();
    this[which] = null;
  }

  private updateKeys(): void {
    this.hasBack.set(this.back !== null);
    this.hasForward.set(this.forward !== null);
  }
}
