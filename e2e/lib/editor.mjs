// The workspace's code editor as a test sees it: its lines as drawn, and its input.
import { Key } from "selenium-webdriver";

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

// Replaces the whole text by typing (the editor closes brackets and quotes as it goes).
export async function typeInEditor(app, text) {
  const input = await editorInput(app);
  await input.sendKeys(Key.chord(Key.CONTROL, "a"), Key.DELETE);
  if (text !== "") await input.sendKeys(text);
}
