// Running jq 1.7.1 (the jq-wasm module) on one input and turning what it prints into the
// text the query panel shows.

// The part of the Emscripten module the worker uses; its file system is exported by the
// build's jq-wasm plugin.
export interface JqModule {
  callMain(args: string[]): number;
  FS: JqFileSystem;
}
interface JqStream {
  fd: number;
}
interface JqFileSystem {
  streams: (JqStream | null | undefined)[];
  open(path: string, flags: string): JqStream;
  close(stream: JqStream): void;
  writeFile(path: string, data: string): void;
  readFile(path: string, options: { encoding: "utf8" }): string;
}

export type JqOutcome = { ok: true; text: string } | { ok: false; error: string };

// jq names its input by the file it read; the messages show this name.
const INPUT_FILE = "inputString";
export const NO_OUTPUT_MESSAGE = "The filter produced no output";

// Hands jq its input as a file. Kept until the next input, so re-running filters on an
// unchanged document neither re-parses nor re-writes it.
export function setJqInput(jq: JqModule, compactJson: string): void {
  jq.FS.writeFile(INPUT_FILE, compactJson);
}

// Standard output and error as fresh files each run: jq closes its standard output when it
// ends, and a run must not see the last one's text.
function openOutputFiles(jq: JqModule): void {
  for (const [fd, path] of [[1, "/stdout"], [2, "/stderr"]] as const) {
    const open = jq.FS.streams[fd];
    if (open) jq.FS.close(open);
    const stream = jq.FS.open(path, "w");
    if (stream.fd !== fd) throw new Error(`jq's output went to descriptor ${stream.fd}`);
  }
}

function firstLine(text: string): string {
  const end = text.indexOf("\n");
  return end < 0 ? text : text.slice(0, end);
}

// One output is the result; several are merged into one list, arrays contributing their
// elements. A string result is shown raw, anything else with two-space indentation.
export function formatOutputs(lines: string[]): JqOutcome {
  if (lines.length === 0) return { ok: false, error: NO_OUTPUT_MESSAGE };
  let result: unknown;
  if (lines.length === 1) {
    result = JSON.parse(lines[0]);
  } else {
    const merged: unknown[] = [];
    for (const line of lines) {
      const value: unknown = JSON.parse(line);
      if (Array.isArray(value)) for (const item of value) merged.push(item);
      else merged.push(value);
    }
    result = merged;
  }
  return { ok: true, text: typeof result === "string" ? result : JSON.stringify(result, null, 2) };
}

// Runs the filter on the input set last. Failures read as the first line jq prints for them.
export function runJq(jq: JqModule, filter: string): JqOutcome {
  openOutputFiles(jq);
  const code = jq.callMain(["-M", "-c", "--", filter, INPUT_FILE]);
  const output = jq.FS.readFile("/stdout", { encoding: "utf8" });
  if (code !== 0) {
    const printed = jq.FS.readFile("/stderr", { encoding: "utf8" });
    return { ok: false, error: printed === "" ? `Non-zero exit code: ${code}` : firstLine(printed) };
  }
  return formatOutputs(output.split("\n").filter((line) => line !== ""));
}
