// File access through the host: its dialogs, its launch file and the texts it hands over.

import { callBridge } from "./host";
import type { FileFilter, HostTextLines, LineIndex } from "./protocol";

export const OPEN_FILTERS: FileFilter[] = [
  { name: "JSON and convertible", extensions: ["json", "txt", "yaml", "yml", "xml", "csv"] },
  { name: "JSON", extensions: ["json", "txt"] },
  { name: "YAML", extensions: ["yaml", "yml"] },
  { name: "XML", extensions: ["xml"] },
  { name: "CSV", extensions: ["csv"] },
];
export const SAVE_FILTERS: FileFilter[] = [{ name: "JSON", extensions: ["json"] }];
export const DEFAULT_SAVE_NAME = "untitled.json";

// The part after the last "/" or "\"; the whole path when that part is empty.
export function fileNameOf(path: string): string {
  const cut = Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\"));
  const name = path.slice(cut + 1);
  return name === "" ? path : name;
}

// Bytes the host handed over at `at`: taken from the web process's extension when it is
// there (no message per 8 KiB), else read once from the program's own scheme.
async function fetchHostBytes(at: string): Promise<ArrayBuffer> {
  const take = (window as { __vellumtideTakeText?: (token: string) => ArrayBuffer | null }).__vellumtideTakeText;
  const bytes = take?.(at.slice(at.lastIndexOf("/") + 1)) ?? null;
  if (bytes !== null) return bytes;
  const response = await fetch(at);
  if (!response.ok) throw "The text could not be read.";
  return response.arrayBuffer();
}

// A text the host handed over at `at`. A byte-order mark stays, as the file has it. A text of
// Latin-1 letters may come as one byte per character, which decodes twice as fast as UTF-8.
export async function fetchHostText(at: string, singleByte = false): Promise<string> {
  return new TextDecoder(singleByte ? "windows-1252" : "utf-8", { ignoreBOM: true }).decode(await fetchHostBytes(at));
}

// A big text's line index the host handed over, with its starts fetched.
export async function fetchLineIndex(lines: HostTextLines): Promise<LineIndex> {
  const { at, ...facts } = lines;
  return { ...facts, starts: new Uint32Array(await fetchHostBytes(at)) };
}

export async function getLaunchFile(): Promise<string | null> {
  const path = await callBridge("get_launch_file_path", {});
  return typeof path === "string" && path !== "" ? path : null;
}
