// The code editor's two colour themes, in the editor's theme-definition form: each inherits
// every other colour from the stock light ("vs") or dark ("vs-dark") theme.

export interface EditorThemeData {
  base: "vs" | "vs-dark";
  inherit: true;
  rules: [];
  colors: Record<string, string>;
}

export const EDITOR_THEMES: Record<"vellumtide-light" | "vellumtide-dark", EditorThemeData> = {
  "vellumtide-light": {
    base: "vs",
    inherit: true,
    rules: [],
    colors: {
      "editorCursor.foreground": "#000000",
      "scrollbarSlider.background": "#f59e0b66",
      "scrollbarSlider.hoverBackground": "#f59e0baa",
      "scrollbarSlider.activeBackground": "#d97706cc",
      "editorError.foreground": "#dc2626",
      "editorWarning.foreground": "#d97706",
      "editorOverviewRuler.errorForeground": "#dc2626",
      "editorOverviewRuler.warningForeground": "#d97706",
    },
  },
  "vellumtide-dark": {
    base: "vs-dark",
    inherit: true,
    rules: [],
    colors: {
      "scrollbarSlider.background": "#7c3aed66",
      "scrollbarSlider.hoverBackground": "#8b5cf6aa",
      "scrollbarSlider.activeBackground": "#a78bfacc",
      "editorError.foreground": "#f87171",
      "editorWarning.foreground": "#fbbf24",
      "editorOverviewRuler.errorForeground": "#f87171",
      "editorOverviewRuler.warningForeground": "#fbbf24",
    },
  },
};

/** The editor theme that follows the interface theme. */
export function editorThemeOf(theme: "light" | "dark"): keyof typeof EDITOR_THEMES {
  return theme === "dark" ? "vellumtide-dark" : "vellumtide-light";
}
