import { useAppStore } from "../state/store";

// The application theme; the workspace only reads it.
export function isDark(): boolean {
  return useAppStore.getState().theme === "dark";
}

export function useDarkTheme(): boolean {
  return useAppStore((s) => s.theme === "dark");
}
