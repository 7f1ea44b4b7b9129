// The window title, the version, links to the browser and the update bookkeeping.

import { callBridge, isDesktopHost } from "./host";
import type { UpdateCheckResult } from "./update/updateState";

const UPDATE_DISMISSED_KEY = "vellumtide-update-dismissed";

export async function setWindowTitle(title: string): Promise<void> {
  if (isDesktopHost()) await callBridge("window.set_title", { title });
}

export async function getAppVersion(): Promise<string> {
  return isDesktopHost() ? callBridge("desktop_app_version", {}) : "";
}

export function fetchLatestUpdate(): Promise<UpdateCheckResult> {
  return callBridge("fetch_latest_update", {});
}

export async function openExternalUrl(url: string): Promise<void> {
  await callBridge("open_external_url", { url });
}

export function isUpdateDismissed(version: string): boolean {
  try {
    return localStorage.getItem(UPDATE_DISMISSED_KEY) === version;
  } catch {
    return false;
  }
}

export function dismissUpdate(version: string): void {
  try {
    localStorage.setItem(UPDATE_DISMISSED_KEY, version);
  } catch {
    // A refused write is ignored; the update is offered again next time.
  }
}
