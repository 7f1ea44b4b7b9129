// Which clicks start a page change: the destination path, or null when the click stays
// on this page or leaves it some other way.

export function pageChangeDestination(event: MouseEvent, here: Location): string | null {
  if (event.defaultPrevented || event.button !== 0) return null;
  if (event.metaKey || event.ctrlKey || event.shiftKey || event.altKey) return null;
  const target = event.target;
  const link = target instanceof Element ? target.closest("a") : null;
  if (link === null) return null;
  const frame = link.getAttribute("target");
  if ((frame !== null && frame !== "" && frame !== "_self") || link.hasAttribute("download")) return null;
  const href = link.getAttribute("href");
  if (href === null || href.startsWith("#") || href.startsWith("mailto:") || href.startsWith("tel:")) return null;
  let destination: URL;
  try {
    destination = new URL(href, here.href);
  } catch {
    return null;
  }
  if (destination.origin !== here.origin) return null;
  if (destination.pathname + destination.search === here.pathname + here.search) return null;
  return destination.pathname;
}

// The placeholder never stays longer than this, even if the page never changes.
export const PAGE_CHANGE_TIMEOUT_MS = 8000;
