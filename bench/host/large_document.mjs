// A large document in the real program: the documents the host benchmarks write, and the
// key-to-paint latency of typing into one (keys sent as X input).
import { execFileSync } from "node:child_process";
import { statSync, writeFileSync } from "node:fs";

const KEYS_TYPED = 30;

// Records of mixed values, indented by one space, about `bytes` long. The first line carries
// a marker the benchmark looks for in the drawn editor.
export function writeDocument(file, bytes) {
  const row = (i) => ({ id: i, name: `item ${i}`, price: i * 0.25, tags: ["a", "b\u00e9"], ok: i % 2 === 0, note: null });
  const text = (count) => JSON.stringify({ marker: "bench-start", rows: Array.from({ length: count }, (_, i) => row(i)) }, null, 1);
  const sample = Buffer.byteLength(text(1000)) / 1000;
  writeFileSync(file, text(Math.ceil(bytes / sample)));
}

export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
export const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];
export const mib = (file) => (statSync(file).size / 1048576).toFixed(1);

export const editorShows = (app, text) =>
  app.driver.executeScript(
    `return [...document.querySelectorAll(".page--viewer .monaco-editor .view-line")].some((l) => l.textContent.includes(arguments[0]))`,
    text,
  );

export async function waitFor(app, condition, what) {
  await app.driver.wait(condition, 300000, `${what} not seen within 300 s`);
}

// Types keys into the editor through X input and reports, for each, the time from the key
// event to the frame after the editor redrew its lines. `settle` runs once the document is
// shown, before the first key.
export async function typingLatencies(launch, env, file, settle = async () => {}) {
  const app = await launch([file]);
  try {
    await waitFor(app, () => editorShows(app, "bench-start"), "the document in the editor");
    await settle(app);
    await (await app.find(".page--viewer .monaco-editor .view-line")).click();
    await app.driver.executeScript(`
      window.__latencies = [];
      let pending = null;
      window.addEventListener("keydown", (event) => { pending = event.timeStamp; }, true);
      new MutationObserver(() => {
        if (pending === null) return;
        const keyAt = pending;
        pending = null;
        requestAnimationFrame(() => window.__latencies.push(performance.now() - keyAt));
      }).observe(document.querySelector(".page--viewer .monaco-editor .view-lines"), { childList: true, subtree: true, characterData: true });`);
    for (let key = 0; key < KEYS_TYPED; key++) {
      execFileSync("xdotool", ["key", "--clearmodifiers", key % 2 === 0 ? "x" : "BackSpace"], { env });
      await new Promise((resolve) => setTimeout(resolve, 150));
    }
    await new Promise((resolve) => setTimeout(resolve, 1000));
    return await app.driver.executeScript("return window.__latencies");
  } finally {
    await app.quit();
  }
}

