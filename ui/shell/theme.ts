import type { Theme } from "./preferences";
import { useAppStore } from "../state/store";

/** The run's theme and its switch, from the interface store. */
export function useTheme(): { theme: Theme; toggleTheme: () => void } {
  const theme = useAppStore((s) => s.theme);
  const toggleTheme = useAppStore((s) => s.toggleTheme);
  return { theme, toggleTheme };
}
