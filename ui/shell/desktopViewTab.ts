// A view chosen from the View menu on another page waits here for the viewer page.
const KEY = "vt-desktop-view-tab";

export function storePendingViewTab(view: string): void {
  try {
    sessionStorage.setItem(KEY, view);
  } catch {
    // Refused writes are ignored.
  }
}

export function takePendingViewTab(): string | null {
  try {
    const view = sessionStorage.getItem(KEY);
    sessionStorage.removeItem(KEY);
    return view;
  } catch {
    return null;
  }
}
