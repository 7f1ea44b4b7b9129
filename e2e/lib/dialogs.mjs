// The native Open and Save As dialogs, answered by typing as a user would.
import { execFileSync } from "node:child_process";

export function xdotool(...args) {
  return execFileSync("xdotool", args, { encoding: "utf8" }).trim();
}

// Waits for the dialog titled `title` and gives it the keyboard.
export async function waitForDialog(app, title) {
  let id = "";
  await app.driver.wait(async () => (id = app.findWindow(`^${title}$`).split("\n")[0]) !== "", 30000, `no ${title} dialog`);
  xdotool("windowfocus", "--sync", id);
  await app.driver.sleep(300); // the chooser settles its focus after mapping
  return id;
}

// Without a window manager nothing hands the focus back to the main window, as one would.
export async function waitForDialogGone(app, title) {
  await app.driver.wait(async () => app.findWindow(`^${title}$`) === "", 30000, `${title} dialog stayed`);
  xdotool("windowfocus", "--sync", app.mainWindow());
}

// Answers the Open dialog with a typed location.
export async function chooseInOpenDialog(app, file) {
  await waitForDialog(app, "Open");
  xdotool("key", "ctrl+l");
  await app.driver.sleep(300);
  xdotool("type", "--delay", "40", file);
  await app.driver.sleep(300);
  xdotool("key", "Return");
  await waitForDialogGone(app, "Open");
}

// Types `target` over the name the Save As dialog proposes and accepts it.
export async function nameInSaveDialog(app, target) {
  await waitForDialog(app, "Save As");
  xdotool("key", "ctrl+a");
  xdotool("type", "--delay", "20", target);
  xdotool("key", "Return");
}
