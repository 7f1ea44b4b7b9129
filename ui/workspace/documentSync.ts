// The page's end of the workspace's text. The editor holds the text; the host holds a
// mirror of it. Every text the editor can hold has one version number: the editor's own
// changes take the next one and travel as small changes made on the version before; a text
// the host makes (Open, Import, Paste, a transform) takes a number reserved when it is asked
// for, so the host's mirror is already at that version when the editor adopts the text.
// When the host refuses a change (the two have drifted apart), or a call finds the mirror
// out of step, the page sends its whole text once, under a fresh version. A call made while
// the host is making a text from the same version may find the mirror already moved on to
// it: that is no drift, and the text's adoption brings the two together again.
// While a text that replaces the editor's is on its way (an opened, pasted, restored or
// reopened one), the editor is read-only (`onLoading`), and any change it makes all the same
// is held back: the host never hears of it, and the text coming replaces it. Only when that
// text does not come is the editor's text sent.

import type { LineIndex, TextChange } from "../bridge/protocol";

// What the sync needs of the editor.
export interface EditorSurface {
  text(): string; // read whole only to resend it
  length(): number; // in UTF-16 units
  // Replaces the whole text as one undoable edit, without reporting it as a change. A big
  // text the host made comes with its line index.
  replace(text: string, lines?: LineIndex | null): void;
}

// What the sync needs of the host.
export interface MirrorPort {
  edit(base: number, version: number, changes: TextChange[]): Promise<boolean>;
  setText(version: number, text: string): Promise<void>;
}

// What becomes of a text the host makes when the editor has changed since it was asked for:
// a transform of the old text is dropped; a loaded text replaces whatever the editor holds.
export type WhenChanged = "drop" | "replace";

export interface Reservation {
  base: number; // the version the host makes the new text from (or replaces)
  version: number; // the new text's
  whenChanged: WhenChanged;
}

export class DocumentSync {
  private current = 0; // the version of the text the editor holds; 0 is the empty start
  private next = 1;
  private resentAt = 0; // the version under which the whole text was last sent
  private told = 0; // the version of the last text the host heard of (sent, or made by it)
  private held = false; // the editor changed while a loaded text was on its way; the host did not hear
  private surface: EditorSurface | null = null;
  private pending = ""; // the text while no editor is attached
  private pendingLines: LineIndex | null = null; // its line index, when the host made it
  private readonly making = new Set<Reservation>(); // texts asked of the host, not yet adopted
  private waiting: (() => void)[] = []; // calls waiting for such a text

  constructor(
    private readonly port: MirrorPort,
    private readonly onVersion: (version: number) => void = () => {},
    private readonly onLoading: (loading: boolean) => void = () => {},
  ) {}

  // A text that replaces the editor's is on its way.
  get loading(): boolean {
    return [...this.making].some((r) => r.whenChanged === "replace");
  }

  get version(): number {
    return this.current;
  }

  attach(surface: EditorSurface): void {
    this.surface = surface;
  }
  detach(surface: EditorSurface): void {
    if (this.surface !== surface) return;
    this.pending = surface.text();
    this.pendingLines = null;
    this.surface = null;
  }
  // The text an editor starts with when it attaches.
  initialText(): string {
    return this.surface?.text() ?? this.pending;
  }
  // The line index of that text, when the host made it and no editor holds it yet.
  initialLines(): LineIndex | null {
    return this.surface === null ? this.pendingLines : null;
  }
  // The whole text, read out of the editor: for the one view that works on the text itself.
  currentText(): string {
    return this.surface?.text() ?? this.pending;
  }

  // The text's length in UTF-16 units, without reading it whole.
  length(): number {
    return this.surface?.length() ?? this.pending.length;
  }

  // The editor changed its text by itself (typing, undo, redo, cut, paste, clear).
  edited(changes: TextChange[]): void {
    const base = this.current;
    const version = this.advance();
    if (this.loading) {
      this.held = true;
      return;
    }
    this.told = version;
    void this.port.edit(base, version, changes).then(
      (accepted) => {
        if (!accepted && version > this.resentAt) this.drifted();
      },
      () => {},
    );
  }

  // The page replaced the whole text by itself (the stand-in text area, a file it read).
  replacedByPage(text: string): void {
    this.put(text, null);
    this.changedWhole();
  }

  // The editor put back a whole text it held before (Undo or Redo across a big text's
  // swap): the host gets it whole.
  restoredByEditor(): void {
    this.changedWhole();
  }

  // An action of the page replaced the whole text as an edit of the editor's (Clear): it
  // travels as a change, as typing does.
  replaceAsEdit(text: string): void {
    const removed = this.surface?.length() ?? this.pending.length;
    this.put(text, null);
    this.edited([{ offset: 0, removed, text }]);
  }

  // Numbers a text the host is about to make from the current one. Each reservation is
  // released when done with (`release`), adopted or not.
  reserve(whenChanged: WhenChanged): Reservation {
    const loading = this.loading;
    const reserved = { base: this.current, version: this.next++, whenChanged };
    this.making.add(reserved);
    if (this.loading !== loading) this.onLoading(true);
    return reserved;
  }

  // The reserved text was adopted, or will not come (its call failed, it made none, it is no
  // longer wanted). Changes held back for a loaded text that did not come are sent now.
  release(reserved: Reservation): void {
    if (!this.making.delete(reserved)) return;
    if (reserved.whenChanged === "replace" && !this.loading) {
      if (this.held) this.resend();
      this.onLoading(false);
    }
    this.wake();
  }

  // A text the host made and now holds at `reserved.version`. A transform of a text the
  // editor has since changed is dropped (false); a loaded text replaces whatever the editor
  // holds. The editor may store a text differently (line ends made alike): then it is resent.
  adopt(reserved: Reservation, text: string, lines: LineIndex | null = null): boolean {
    if (this.current !== reserved.base && reserved.whenChanged === "drop") {
      this.release(reserved);
      return false;
    }
    // Changes held back never reached the host: its mirror is the reserved text.
    const unchanged = this.told === reserved.base;
    this.making.delete(reserved);
    this.put(text, lines);
    this.held = false;
    if (!unchanged || !this.holds(text)) {
      this.resend();
    } else {
      this.current = reserved.version;
      this.told = reserved.version;
      this.onVersion(this.current);
    }
    if (reserved.whenChanged === "replace" && !this.loading) this.onLoading(false);
    this.wake();
    return true;
  }

  // The host found its mirror out of step with the editor: send the whole text.
  resend(): void {
    const version = this.advance();
    this.resentAt = version;
    this.told = version;
    this.held = false;
    void this.port.setText(version, this.surface?.text() ?? this.pending).catch(() => {});
  }

  // Runs a call on the current version; when the mirror is out of step, the two are brought
  // together again and the call runs once more.
  async onMirror<T>(call: (version: number) => Promise<T>, outOfStep: (failure: unknown) => boolean): Promise<T> {
    const version = this.current;
    try {
      return await call(version);
    } catch (failure) {
      if (!outOfStep(failure)) throw failure;
      await this.inStepAgain(version);
      return call(this.current);
    }
  }

  // As onMirror, for a call that makes a new text: it gets a reservation, which the caller
  // releases.
  async makeText<T>(
    call: (reserved: Reservation) => Promise<T>,
    outOfStep: (failure: unknown) => boolean,
    whenChanged: WhenChanged = "drop",
  ): Promise<{ reserved: Reservation; answer: T }> {
    for (let attempt = 1; ; attempt++) {
      const reserved = this.reserve(whenChanged);
      try {
        return { reserved, answer: await call(reserved) };
      } catch (failure) {
        this.release(reserved);
        if (attempt > 1 || !outOfStep(failure)) throw failure;
        await this.inStepAgain(reserved.base);
      }
    }
  }

  // A call on `version` found the mirror out of step. While the host is making a text from
  // that version the mirror may simply be at that text's, and while a loaded text is on its
  // way the editor's changes are held back: wait for it. Then, if the editor is still at
  // `version`, the two drifted apart: send the whole text (unless that happened).
  private async inStepAgain(version: number): Promise<void> {
    while (this.current === version && (this.loading || [...this.making].some((r) => r.base === version))) {
      await new Promise<void>((resolve) => this.waiting.push(resolve));
    }
    if (this.current === version) this.resend();
  }

  private wake(): void {
    const waiting = this.waiting;
    this.waiting = [];
    for (const resume of waiting) resume();
  }

  // The page changed the whole text: sent, unless a loaded text is on its way to replace it.
  private changedWhole(): void {
    if (!this.loading) return this.resend();
    this.advance();
    this.held = true;
  }

  // The host refused a change: the whole text goes, or, while a loaded text is on its way,
  // only if that text does not come.
  private drifted(): void {
    if (this.loading) this.held = true;
    else this.resend();
  }

  private put(text: string, lines: LineIndex | null): void {
    if (this.surface !== null) {
      this.surface.replace(text, lines);
      return;
    }
    this.pending = text;
    this.pendingLines = lines;
  }

  private holds(text: string): boolean {
    if (this.surface === null) return true;
    if (this.surface.length() !== text.length) return false;
    // A lone CR turned into LF keeps the length; only then is the text compared whole.
    return !text.includes("\r") || this.surface.text() === text;
  }

  private advance(): number {
    this.current = this.next++;
    this.onVersion(this.current);
    this.wake();
    return this.current;
  }
}
