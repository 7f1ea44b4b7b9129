// The code editor library, set up once: its workers come from the program's own asset
// table, JSON validation treats comments and trailing commas as errors, and the two
// themes follow the application's.
import * as monaco from "monaco-editor/editor/editor.api.js";
import { jsonDefaults } from "monaco-editor/languages/features/json/register.js";

import type { LineIndex } from "../bridge/protocol";
import { EDITOR_THEMES } from "../shell/editorThemes";
import { textBufferSource } from "./indexedTextBuffer";

globalThis.MonacoEnvironment = {
  getWorker(_workerId: string, label: string) {
    return new Worker(label === "json" ? "/assets/json.worker.js" : "/assets/editor.worker.js");
  },
};

jsonDefaults.setDiagnosticsOptions({
  validate: true,
  allowComments: false,
  comments: "error",
  trailingCommas: "error",
  schemaValidation: "ignore",
  enableSchemaRequest: false,
});

for (const [name, theme] of Object.entries(EDITOR_THEMES)) monaco.editor.defineTheme(name, theme);

// Texts longer than this are drawn without the language's colours anyway (the editor's own
// large-file rule); they are also kept as plain text, away from the JSON language worker,
// which copies the whole text and validates it again after each key (typing in a 48 MB
// document stalled for up to 1.5 s). The host's own checks still run on them.
const PLAIN_TEXT_CHARS = 20 * 1024 * 1024;

// A model of `text` in `language`, or plain text when it is that long. A big text the host
// indexed goes in as a built buffer, which createModel passes on to the model as it does a
// string.
export function createTextModel(text: string, lines: LineIndex | null, language: string): monaco.editor.ITextModel {
  const modelLanguage = text.length > PLAIN_TEXT_CHARS ? "plaintext" : language;
  return monaco.editor.createModel(textBufferSource(text, lines) as string, modelLanguage);
}

// A model made plain for its size takes its language again once edits have made it small
// (well below the limit, so that typing around it does not switch back and forth).
export function restoreLanguageWhenSmall(model: monaco.editor.ITextModel, language: string): void {
  if (model.getLanguageId() !== language && model.getValueLength() <= PLAIN_TEXT_CHARS / 2) {
    monaco.editor.setModelLanguage(model, language);
  }
}

export { monaco };
