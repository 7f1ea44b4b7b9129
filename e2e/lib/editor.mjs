// The workspace's code editor as a test sees it: its lines as drawn, and its input, reached
// as a user reaches it.
import { Key, Origin } from "selenium-webdriver";

import { press, typeKeys } from "./keys.mjs";

// The drawn lines in order, spaces as typed (the editor draws them as no-break spaces).
export async function editorText(app) {
  return app.driver.executeScript(`
    const lines = [...document.querySelectorAll(".page--viewer .monaco-editor .view-line")];
    lines.sort((a, b) => parseFloat(a.style.top) - parseFloat(b.style.top));
    return lines.map((line) => line.textContent.replace(/\\u00a0/g, " ")).join("\\n");`);
}

// A computed style of the editor's drawn lines; null until the code editor has taken over
// from its stand-in, once its library has loaded.
export async function editorLinesStyle(app, property) {
  return app.driver.executeScript(
    "const lines = document.querySelector('.page--viewer .monaco-editor .view-lines'); return lines && getComputedStyle(lines)[arguments[0]]",
    property,
  );
}

export async function waitForEditorText(app, expected, message = "editor text") {
  let last;
  await app.driver
    .wait(async () => (last = await editorText(app)) === expected, 30000)
    .catch(() => {
      throw new Error(`${message}: expected ${JSON.stringify(expected)}, saw ${JSON.stringify(last)}`);
    });
}

export async function editorInput(app) {
  return app.find(".page--viewer .monaco-editor textarea");
}

// Gives the editor the keyboard as a user does when it does not have it: a click into its
// text, at the start of the top line in sight.
export async function focusEditor(app) {
  const input = await editorInput(app);
  const focused = () => app.driver.executeScript("return document.activeElement === arguments[0]", input);
  if (await focused()) return;
  const { x, y } = await app.driver.executeScript(`
    const editor = document.querySelector(".page--viewer .monaco-editor");
    const view = editor.querySelector(".overflow-guard").getBoundingClientRect();
    const text = editor.querySelector(".view-lines").getBoundingClientRect();
    return { x: Math.ceil(text.left) + 2, y: Math.ceil(view.top) + 4 };`);
  await app.driver.actions().move({ origin: Origin.VIEWPORT, x, y }).click().perform();
  await app.driver.wait(focused, 10000, "the editor did not take the focus");
}

// A chord, and keys typed, where the editor's caret is.
export async function pressInEditor(app, ...chord) {
  await focusEditor(app);
  await press(app, ...chord);
}
export async function typeAtCaret(app, ...keys) {
  await focusEditor(app);
  await typeKeys(app, ...keys);
}

// Replaces the whole text by typing (the editor closes brackets and quotes as it goes).
export async function typeInEditor(app, text) {
  await pressInEditor(app, Key.CONTROL, "a");
  await typeKeys(app, Key.DELETE);
  if (text !== "") await typeKeys(app, text);
}
