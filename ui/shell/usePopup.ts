import { useCallback, useEffect, useRef, useState, type RefObject } from "react";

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

/**
 * While `open`, Escape calls `onClose` (unless something nearer took the key first). When it
 * closes, focus that fell with it goes back to `opener`, or else to what held focus when it
 * opened: the control that opened it.
 */
export function useEscapeClose(open: boolean, onClose: () => void, opener?: RefObject<HTMLElement | null>): void {
  const latest = useRef(onClose);
  latest.current = onClose;
  useEffect(() => {
    if (!open) return undefined;
    const focused = document.activeElement;
    const returnTo = opener?.current ?? (focused instanceof HTMLElement ? focused : null);
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || event.defaultPrevented) return;
      event.preventDefault();
      latest.current();
    };
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("keydown", onKey);
      const now = document.activeElement;
      if (returnTo?.isConnected && (now === null || now === document.body)) returnTo.focus();
    };
  }, [open, opener]);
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

const FADE_MS = 180;

// A closed popup leaves the page at once, so nothing can still find or press it; a plain
// copy of its last look fades out in its place.
function fadeOutCopy(element: HTMLElement): void {
  if (!element.isConnected) return;
  const rect = element.getBoundingClientRect();
  const copy = element.cloneNode(true) as HTMLElement;
  for (const node of [copy, ...copy.querySelectorAll("*")]) {
    for (const { name } of [...node.attributes])
      if (name === "id" || name === "role" || name === "title" || name.startsWith("aria-")) node.removeAttribute(name);
  }
  copy.setAttribute("aria-hidden", "true");
  copy.inert = true;
  copy.classList.add("is-closing");
  Object.assign(copy.style, { position: "fixed", top: `${rect.top}px`, left: `${rect.left}px`, right: "auto", width: `${rect.width}px`, margin: "0" });
  document.body.append(copy);
  window.setTimeout(() => copy.remove(), FADE_MS);
}

/** A ref for a popup that fades out when it closes; `also` receives the element too. */
export function useFadeOutRef<T extends HTMLElement>(also?: RefObject<T | null>): (node: T | null) => void {
  const last = useRef<T | null>(null);
  return useCallback((node: T | null) => {
    if (node === null && last.current !== null) fadeOutCopy(last.current);
    last.current = node;
    if (also !== undefined) (also as { current: T | null }).current = node;
  }, [also]);
}
