// The stored preferences of the program and the rules that read them. Every reader turns a
// missing or garbled stored text into the default, so no stored value can break a page.

export const PREF_KEYS = {
  theme: "vellumtide-theme",
  font: "json-viewer-font",
  fontSize: "json-viewer-font-size",
  compactToolbar: "json-viewer-compact-toolbar",
  dualMode: "json-viewer-dual-mode",
  locale: "vellumtide-locale",
} as const;


export interface EditorFont {
  name: string;
  value: string;
}

export const EDITOR_FONTS: readonly EditorFont[] = [
  { name: "Fira Code", value: "var(--font-fira-code), monospace" },
  { name: "Martian Mono", value: "var(--font-martian-mono), monospace" },
  { name: "Geist Mono", value: "var(--font-geist-mono), monospace" },
  { name: "JetBrains Mono", value: "var(--font-jetbrains-mono), monospace" },
  { name: "Source Code Pro", value: "var(--font-source-code-pro), monospace" },
  { name: "Roboto Mono", value: "var(--font-roboto-mono), monospace" },
  { name: "Geist Sans", value: "var(--font-geist-sans), sans-serif" },
];

export const DEFAULT_FONT = EDITOR_FONTS[0].value;
export const MIN_FONT_SIZE = 10;
export const MAX_FONT_SIZE = 24;
export const DEFAULT_FONT_SIZE = 12;

export type Theme = "light" | "dark";

export interface EditorPreferences {
  fontFamily: string;
  fontSize: number;
  compactToolbar: boolean;
  dualMode: boolean;
}

export function isEditorFont(value: unknown): value is string {
  return typeof value === "string" && EDITOR_FONTS.some((font) => font.value === value);
}

export function fontNameOf(value: string): string {
  return (EDITOR_FONTS.find((font) => font.value === value) ?? EDITOR_FONTS[0]).name;
}

export function clampFontSize(size: number): number {
  return Math.min(MAX_FONT_SIZE, Math.max(MIN_FONT_SIZE, Math.trunc(size)));
}

export function readFont(stored: string | null): string {
  return isEditorFont(stored) ? stored : DEFAULT_FONT;
}

// The leading digits count ("15px" is 15), as an integer parse of the text would read them.
export function readFontSize(stored: string | null): number {
  const digits = /^\s*[+-]?\d+/.exec(stored ?? "");
  if (digits === null) return DEFAULT_FONT_SIZE;
  return clampFontSize(Number.parseInt(digits[0], 10));
}

export function readFlag(stored: string | null): boolean {
  return stored === "true";
}

export function readTheme(stored: string | null): Theme | null {
  return stored === "light" || stored === "dark" ? stored : null;
}

export function readEditorPreferences(read: (key: string) => string | null): EditorPreferences {
  return {
    fontFamily: readFont(read(PREF_KEYS.font)),
    fontSize: readFontSize(read(PREF_KEYS.fontSize)),
    compactToolbar: readFlag(read(PREF_KEYS.compactToolbar)),
    dualMode: readFlag(read(PREF_KEYS.dualMode)),
  };
}
