// Key chords as the shortcut dialog draws them ("Ctrl", "Shift", a key) and how a key press
// is matched against one. Ctrl stands for Cmd on a Mac; a chord with Alt held never matches.

export type Chord = readonly string[];

export const MINUS_SIGN = "\u2212";

// Plus and minus answer to their shifted letters and to the numeric pad as well.
const KEY_ALIASES: Record<string, { keys: string[]; codes: string[] }> = {
  "+": { keys: ["+", "="], codes: ["Equal", "NumpadAdd"] },
  [MINUS_SIGN]: { keys: ["-", "_"], codes: ["Minus", "NumpadSubtract"] },
};

export interface KeyPress {
  key: string;
  code: string;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
  altKey: boolean;
}

export function chordMatches(chord: Chord, press: KeyPress): boolean {
  if (!(press.ctrlKey || press.metaKey) || press.altKey) return false;
  if (chord.includes("Shift") !== press.shiftKey) return false;
  const key = chord[chord.length - 1];
  const alias = KEY_ALIASES[key];
  if (alias !== undefined) return alias.keys.includes(press.key) || alias.codes.includes(press.code);
  return press.key.toLowerCase() === key.toLowerCase();
}

/** "Ctrl+Shift+B", as the tour's texts write a chord. */
export function chordText(chord: Chord): string {
  return chord.join("+");
}
