import { useAppStore } from "../state/store";

// Page changes inside the one document go through the interface store's route.

export function navigate(path: string): void {
  useAppStore.getState().navigate(path);
}

export function useLocationPath(): string {
  return useAppStore((s) => s.path);
}

// Same-origin links are followed inside the page.
export function followLinksInPage(): () => void {
  const onClick = (event: MouseEvent) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.ctrlKey || event.shiftKey || event.altKey) return;
    const link = event.target instanceof Element ? event.target.closest("a") : null;
    if (link === null || link.hasAttribute("download")) return;
    const frame = link.getAttribute("target");
    if (frame !== null && frame !== "" && frame !== "_self") return;
    const url = new URL(link.href, window.location.href);
    if (url.origin !== window.location.origin) return;
    event.preventDefault();
    navigate(url.pathname + url.search);
  };
  document.addEventListener("click", onClick);
  return () => document.removeEventListener("click", onClick);
}
