import { useEffect, useState, type RefObject } from "react";

/** Calls `onOutside` when the pointer is pressed outside every given element. */
export function usePressOutside(refs: RefObject<HTMLElement | null>[], onOutside: (target: Element | null) => void, active: boolean): void {
  useEffect(() => {
    if (!active) return undefined;
    const onPress = (event: PointerEvent) => {
      const target = event.target instanceof Node ? event.target : null;
      if (refs.some((ref) => ref.current !== null && target !== null && ref.current.contains(target))) return;
      onOutside(target instanceof Element ? target : null);
    };
    document.addEventListener("pointerdown", onPress, true);
    return () => document.removeEventListener("pointerdown", onPress, true);
  });
}

const WIDE_QUERY = "(min-width: 768px)";

/** Whether the window is at least 768 px wide: the header's two layouts split there. */
export function useWideWindow(): boolean {
  const [wide, setWide] = useState(() => window.matchMedia(WIDE_QUERY).matches);
  useEffect(() => {
    const query = window.matchMedia(WIDE_QUERY);
    const onChange = () => setWide(query.matches);
    query.addEventListener("change", onChange);
    onChange();
    return () => query.removeEventListener("change", onChange);
  }, []);
  return wide;
}
