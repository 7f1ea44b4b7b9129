// One running copy of the desktop program, driven through WebDriver (the page) and
// through X input (the native window and its menu), as a user would.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, readlinkSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

import { Builder, until } from "selenium-webdriver";

import { watchNotices } from "./notices.mjs";

const driverUrl = process.env.VELLUMTIDE_E2E_DRIVER_URL;
const binary = process.env.VELLUMTIDE_E2E_BINARY;
if (!driverUrl || !binary) throw new Error("run the end-to-end tests through e2e/run.mjs");

export const ORIGIN = "vellumtide://localhost";

// The menu as a user sees it; separators are skipped by the keyboard.
const MENUS = {
  File: ["Open...", "Save", "Save As...", "Exit"],
  Edit: ["Undo", "Redo", "Cut", "Copy", "Paste", "Select All"],
  View: ["Text Editor", "Tree View", "Graph View", "Node View", "Table View", "Stats", "JQ Filter"],
  Tools: ["JSON Viewer", "JSON Diff", "Schema", "JWT Decoder", "Encoder / Decoder", "Types", "Text Compare"],
  Help: ["Check for Updates...", "About Vellumtide"],
};

function xdotool(...args) {
  return execFileSync("xdotool", args, { encoding: "utf8" }).trim();
}

const TOUR_DONE_KEY = "vellumtide-tour-completed-v3";
const WHATS_NEW_KEY = "vellumtide-whats-new-seen-2026-11-07-0.1.8";

// Tests start as a returning user: the first-run tour and the what's-new notice would cover
// the page. `firstRun` leaves them to the test.
// Where the program keeps unsaved texts in this run (its private state folder).
export const UNSAVED_TEXTS = process.env.XDG_STATE_HOME ? path.join(process.env.XDG_STATE_HOME, "vellumtide") : null;

// The running program's process id: the one holding a kept text's lock (a journal is held
// by the program writing it); null before its first edit.
export function programKeepingUnsavedText() {
  if (UNSAVED_TEXTS === null || !existsSync(UNSAVED_TEXTS)) return null;
  const locks = new Set(readdirSync(UNSAVED_TEXTS).map((id) => path.join(UNSAVED_TEXTS, id, "lock")));
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    let fds = [];
    try {
      fds = readdirSync(`/proc/${pid}/fd`);
    } catch {
      continue;
    }
    for (const fd of fds) {
      try {
        if (locks.has(readlinkSync(`/proc/${pid}/fd/${fd}`))) return Number(pid);
      } catch {
        // closed meanwhile
      }
    }
  }
  return null;
}

// `keepUnsaved`: start with what earlier launches left unsaved (else each starts afresh, as
// a test that types and quits leaves its text behind).
export async function launch(args = [], { firstRun = false, keepUnsaved = false } = {}) {
  if (!keepUnsaved && UNSAVED_TEXTS !== null) rmSync(UNSAVED_TEXTS, { recursive: true, force: true });
  const driver = await new Builder()
    .usingServer(driverUrl)
    .withCapabilities({
      browserName: "Vellumtide",
      "webkitgtk:browserOptions": { binary, args: ["--automation", ...args] },
    })
    .build();
  const program = new Program(driver);
  await program.waitForPage();
  if (!firstRun) await program.markReturningUser();
  return program;
}

// A launch file holding `text`, named `name`, in a folder of its own for the caller to remove.
export function launchFile(text, name = "doc.json") {
  const folder = mkdtempSync(path.join(tmpdir(), "vellumtide-e2e-"));
  const file = path.join(folder, name);
  writeFileSync(file, text);
  return { folder, file };
}

// Starts the program, on a launch file holding `text` when one is given (written as `name`
// into a folder of its own), watches its notifications, runs `body(app, file)`, then removes
// the storage keys named in `forget`, quits the program and removes the folder, however
// body ends. `options` are launch's.
export async function withProgram({ text = null, name = "doc.json", args = [], forget = [], ...options }, body) {
  const { folder, file } = text === null ? { folder: null, file: null } : launchFile(text, name);
  try {
    const app = await launch(file === null ? args : [...args, file], options);
    try {
      await watchNotices(app);
      await body(app, file);
    } finally {
      if (forget.length > 0) await app.driver.executeScript("for (const key of arguments[0]) localStorage.removeItem(key)", forget).catch(() => {});
      await app.quit();
    }
  } finally {
    if (folder !== null) rmSync(folder, { recursive: true, force: true });
  }
}

class Program {
  constructor(driver) {
    this.driver = driver;
  }

  async quit() {
    await this.driver.quit();
  }

  // The interface has rendered its shell.
  async waitForPage() {
    await this.driver.wait(until.elementLocated({ css: ".shell" }), 30000);
  }

  // Reloads the page once `prepare` (a script) has run. The reload waits until the script has
  // answered: a page unloading while WebDriver waits for that answer fails the call.
  async reload(prepare = "") {
    await this.driver.executeScript(`${prepare}; window.__beforeReload = true; setTimeout(() => location.reload(), 0);`);
    await this.driver.wait(
      async () => this.driver.executeScript("return window.__beforeReload === undefined").catch(() => false),
      10000,
      "the page did not reload",
    );
    await this.waitForPage();
  }

  // The keys live in the run's shared storage, so only the run's first launch reloads.
  async markReturningUser() {
    const keys = JSON.stringify([TOUR_DONE_KEY, WHATS_NEW_KEY]);
    const marked = await this.driver.executeScript(`return ${keys}.every((key) => localStorage.getItem(key) === "true")`);
    if (!marked) await this.reload(`for (const key of ${keys}) localStorage.setItem(key, "true")`);
  }

  // Waits for an element, as the page renders after it loads.
  async find(css) {
    return this.driver.wait(until.elementLocated({ css }), 30000, `no ${css}`);
  }

  async path() {
    return this.driver.executeScript("return location.pathname");
  }

  async waitForPath(path) {
    await this.driver.wait(async () => (await this.path()) === path, 30000, `page ${path} not shown`);
  }

  // Calls the bridge exactly as the interface does; answers {ok, result | error}.
  async bridge(method, params = {}, body) {
    return this.driver.executeAsyncScript(
      `const [method, params, body, done] = arguments;
       window.__vellumtideHost.call(JSON.stringify({ id: 1, method, params }), body ?? undefined)
         .then(done, (failure) => done({ transportFailure: String(failure) }));`,
      method,
      params,
      body ?? null,
    );
  }

  // A host command: a row of the bridge's table like any method, failing with a plain text.
  command(name, args = {}) {
    return this.bridge(name, args);
  }

  mainWindow() {
    return xdotool("search", "--onlyvisible", "--name", "^Vellumtide").split("\n")[0];
  }

  // Narrower than the window's minimum: X without a window manager takes the size as asked,
  // so narrow layouts are drawn in the real window.
  async narrowWindow(width) {
    await this.driver.manage().window().setRect({ width: 960, height: 800 });
    xdotool("windowsize", this.mainWindow(), String(width), "800");
    await this.driver.wait(async () => (await this.driver.executeScript("return window.innerWidth")) === width, 10000, `window not ${width} px wide`);
  }

  windowTitle() {
    return xdotool("getwindowname", this.mainWindow());
  }

  async waitForWindowTitle(title) {
    await this.driver.wait(async () => this.windowTitle() === title, 30000, `window title never became ${title}`);
  }

  // Opens the menu bar with F10 and walks to the item with the arrow keys.
  chooseMenuItem(menu, item) {
    const menuIndex = Object.keys(MENUS).indexOf(menu);
    const itemIndex = MENUS[menu].indexOf(item);
    if (menuIndex < 0 || itemIndex < 0) throw new Error(`no menu item ${menu} / ${item}`);
    xdotool("windowfocus", "--sync", this.mainWindow());
    xdotool("key", "--delay", "60", "F10", ...Array(menuIndex).fill("Right"), ...Array(itemIndex + 1).fill("Down"), "Return");
  }

  findWindow(name) {
    try {
      return xdotool("search", "--onlyvisible", "--name", name);
    } catch {
      return "";
    }
  }

  pressKeys(...keys) {
    xdotool("key", "--delay", "60", ...keys);
  }
}
