import { monaco } from "./monaco";

const TICK_HEIGHT = 12;
const MIN_WIDTH = 10;
const COLOURS = {
  light: { error: "#dc2626", warning: "#d97706" },
  dark: { error: "#f87171", warning: "#fbbf24" },
};

export interface OverviewStrip extends monaco.IDisposable {
  // Draws the ticks again, as after a change of the theme's colours.
  rebuild(): void;
}

// Lays a strip of clickable ticks, one per error or warning marker, over the editor's
// overview ruler; it follows the markers, the content, the layout and the scrolling.
export function attachOverviewStrip(editor: monaco.editor.IStandaloneCodeEditor, isDark: () => boolean): OverviewStrip {
  const container = editor.getContainerDomNode();
  const strip = document.createElement("div");
  strip.className = "json-editor__strip";
  // Above the editor's scrollbar too, which rises to z-index 11 while it shows.
  strip.style.cssText = "position:absolute;z-index:12;pointer-events:none;";
  container.style.position = "relative";
  container.appendChild(strip);

  const rebuild = () => {
    strip.replaceChildren();
    const model = editor.getModel();
    if (model === null) return;
    const layout = editor.getLayoutInfo();
    const ruler = layout.overviewRuler;
    const width = Math.max(ruler.width, MIN_WIDTH);
    strip.style.top = `${ruler.top}px`;
    strip.style.right = `${ruler.right}px`;
    strip.style.width = `${width}px`;
    strip.style.height = `${ruler.height}px`;
    const stripHeight = Math.max(ruler.height, 1);
    const scrollHeight = Math.max(editor.getScrollHeight(), 1);
    const colours = isDark() ? COLOURS.dark : COLOURS.light;
    for (const marker of monaco.editor.getModelMarkers({ resource: model.uri })) {
      const isError = marker.severity === monaco.MarkerSeverity.Error;
      if (!isError && marker.severity !== monaco.MarkerSeverity.Warning) continue;
      const lineTop = editor.getTopForLineNumber(marker.startLineNumber);
      const top = Math.max(Math.min((lineTop / scrollHeight) * stripHeight - 6, stripHeight - TICK_HEIGHT), 0);
      const tick = document.createElement("button");
      tick.type = "button";
      tick.className = "json-editor__tick";
      tick.title = marker.message;
      tick.setAttribute("aria-label", `${isError ? "Error" : "Warning"} on line ${marker.startLineNumber}: ${marker.message}`);
      tick.style.cssText =
        `position:absolute;left:1px;right:1px;top:${top}px;height:${TICK_HEIGHT}px;border:0;padding:0;` +
        `border-radius:2px;box-shadow:0 0 0 1px rgba(0,0,0,0.35);pointer-events:auto;cursor:pointer;` +
        `background:${isError ? colours.error : colours.warning};`;
      tick.addEventListener("mousedown", (event) => event.preventDefault());
      tick.addEventListener("click", (event) => {
        event.preventDefault();
        event.stopPropagation();
        editor.revealLineInCenter(marker.startLineNumber);
        editor.setPosition({ lineNumber: marker.startLineNumber, column: marker.startColumn || 1 });
        editor.focus();
      });
      strip.appendChild(tick);
    }
  };

  const subscriptions = [
    monaco.editor.onDidChangeMarkers((uris) => {
      const model = editor.getModel();
      if (model === null || uris.some((uri) => uri.toString() === model.uri.toString())) rebuild();
    }),
    editor.onDidChangeModelContent(rebuild),
    editor.onDidLayoutChange(rebuild),
    editor.onDidScrollChange(rebuild),
    editor.onDidChangeModel(rebuild),
  ];
  rebuild();
  return {
    rebuild,
    dispose() {
      for (const subscription of subscriptions) subscription.dispose();
      strip.remove();
    },
  };
}
