// The code editor library, set up once: its workers come from the program's own asset
// table, JSON validation treats comments and trailing commas as errors, and the two
// themes follow the application's.
import * as monaco from "monaco-editor/editor/editor.api.js";
import { jsonDefaults } from "monaco-editor/languages/features/json/register.js";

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

monaco.editor.defineTheme("vellumtide-light", {
  base: "vs",
  inherit: true,
  rules: [],
  colors: { "editorError.foreground": "#dc2626", "editorWarning.foreground": "#d97706" },
});
monaco.editor.defineTheme("vellumtide-dark", {
  base: "vs-dark",
  inherit: true,
  rules: [],
  colors: {
    "editor.background": "#1e1e1e",
    "editorError.foreground": "#f87171",
    "editorWarning.foreground": "#fbbf24",
  },
});

export { monaco };
