// The guided tour's steps: what each points at, says, and asks the page to show first. The
// shortcuts they name are the command table's keys.
import type { Alignment, Side } from "driver.js";

import { chordText } from "../commands/chords";
import { keysOf } from "../commands/commandTable";
import type { TourOpens } from "../../state/introductions";


export interface TourStep {
  /** Hook ids tried in order, the first one shown wins; none: a centred step. */
  targets: string[];
  title: string;
  description: string;
  side?: Side;
  align?: Alignment;
  /** Asked for just before the step is shown, so its target is there. */
  shows?: TourOpens;
}

const keys = (id: string) => chordText(keysOf(id));
const under = (align: Alignment = "start") => ({ side: "bottom" as const, align });

export const TOUR_STEPS: TourStep[] = [
  { targets: [], title: "Welcome to Vellumtide! 👋",
    description: "Vellumtide is a JSON viewer, editor and transformer in one. Let’s walk through the essentials." },
  { targets: ["tour-tab-text"], title: "Text Editor", ...under(),
    description: "Start here — paste or type your JSON. The editor supports syntax highlighting and line numbers." },
  { targets: ["tour-action-bar"], title: "Action Toolbar", ...under("center"),
    description: "Format, minify, stringify, import and export your JSON from this toolbar. Turn on the compact toolbar in Workspace settings to hide the labels. Most actions have Ctrl shortcuts (⌘ on Mac)." },
  { targets: ["tour-btn-paste"], title: "Paste from Clipboard", ...under(),
    description: `Quickly paste JSON from your clipboard with a single click. Shortcut: ${keys("edit_paste")} when the editor is not focused.` },
  { targets: ["tour-btn-beautify"], title: "Beautify / Format", ...under(),
    description: `Instantly format your JSON with proper indentation for readability. Shortcut: ${keys("format_beautify")}.` },
  { targets: ["tour-btn-minify"], title: "Minify JSON", ...under(),
    description: `Compress JSON into a single line to reduce size and quickly prepare payloads for transport. Shortcut: ${keys("format_minify")}.` },
  { targets: ["tour-btn-stringify"], title: "Stringify JSON", ...under(),
    description: `Convert JSON into an escaped JSON string — useful for embedding payloads in another string, config, or API field. Use Parse to unwrap it again. Shortcut: ${keys("format_stringify")}.` },
  { targets: ["tour-btn-parse"], title: "Parse JSON String", ...under(),
    description: `Unwrap a JSON string back into JSON. If the editor holds an escaped string from Stringify, Parse restores the original payload. Shortcut: ${keys("format_parse")}.` },
  { targets: ["tour-btn-performance"], title: "Performance Mode", ...under(),
    description: "Keep rendering smooth for large JSON files: the views draw less at once while this toggle is on." },
  { targets: ["tour-btn-fix"], title: "Fix JSON", ...under(),
    description: `Repair invalid JSON — missing quotes, trailing commas, comments and more — right here on your computer. Shortcut: ${keys("format_fix")}.` },
  { targets: ["tour-btn-clear"], title: "Clear Editor", ...under(),
    description: `Wipe the editor in one click when you want a blank slate. Shortcut: ${keys("edit_clear")} (this overrides the browser address-bar shortcut while Vellumtide is focused).` },
  { targets: ["tour-btn-import"], title: "Import Files", ...under(),
    description: "Import JSON, XML, CSV, or YAML files. Vellumtide converts them to JSON automatically." },
  { targets: ["tour-btn-export"], title: "Export As", ...under(),
    description: "Export your JSON to seven formats: JSON, XML, CSV, YAML, SQL, TOML and TOON." },
  { targets: ["tour-font-size"], title: "Editor Font Size", ...under("end"),
    description: `Use − / + to resize the JSON editor (10–24px). Shortcuts: ${keys("font_smaller")} and ${keys("font_larger")}. Ctrl+− and Ctrl++ zoom the page. Pick the font family from Workspace settings.` },
  { targets: ["tour-btn-shortcuts"], title: "Keyboard Shortcut Guide", ...under("end"),
    description: "Open the full shortcut list anytime from this keyboard icon. On Mac, use ⌘ instead of Ctrl." },
  { targets: ["tour-tab-viewer"], title: "Tree, Graph, Node & Table", ...under(),
    description: "Switch between a virtualized tree, a force graph, a card-based node canvas, and a nested table with these tabs. Expand or collapse nodes, use breadcrumbs to jump paths, and right-click a tree node to copy value, path, or a snippet." },
  { targets: ["tour-tab-stats"], title: "Statistics", ...under(),
    description: "See detailed statistics about your JSON data — keys, values, depth, types, and more." },
  { targets: ["tour-tab-jq"], title: "JQ + JSONPath Playground", ...under(),
    description: "Query and transform JSON in dual mode: JQ for advanced filters and JSONPath for familiar path-based querying." },
  { targets: ["tour-btn-tree-search", "tour-nav-viewer"], title: "Search the Tree", ...under("end"), shows: "tree",
    description: `Jump to keys or values in large trees without scrolling. A match keeps the whole object or array item, not only the matching field. Open search from the tree toolbar. Shortcut: ${keys("tree_search")}.` },
  { targets: ["tour-nav-viewer"], title: "Viewer Tab", ...under(),
    description: "Your main workspace for editing and exploring JSON, with Text, the Tree/Graph viewer, Stats, JQ/JSONPath and export." },
  { targets: ["tour-nav-diff"], title: "Diff Tab", ...under(),
    description: "Compare two payloads side-by-side with highlighted adds/changes/removals. Supports JSON plus CSV/XML/YAML import with auto conversion." },
  { targets: ["tour-nav-schema"], title: "Schema Tab", ...under(),
    description: "Validate your data against a JSON Schema, or generate a schema from your JSON." },
  { targets: ["tour-nav-jwt", "tour-nav-jwt-mobile"], title: "JWT Decoder", ...under(),
    description: "Paste a JWT to inspect its header, payload, and time claims (exp/iat/nbf) locally—signature is not verified." },
  { targets: ["tour-settings-dual"], title: "Dual Mode", side: "left", align: "start", shows: "settings",
    description: "Turn on Dual mode to keep the text editor on the left and Tree, Graph, Node, or Table on the right. Drag the divider between the panes to resize them. Use those tabs to change the right pane. Text, Stats, and JQ return to a single view." },
  { targets: ["tour-settings-panel", "tour-btn-settings", "tour-btn-settings-mobile", "tour-nav-viewer"], title: "Workspace Settings",
    ...under("end"), shows: "settings",
    description: "Open the gear for appearance, compact toolbar, dual mode, editor font, and language. Compact mode hides action button labels so the toolbar stays icon-only. Dual mode shows the text editor beside Tree, Graph, Node, or Table. Drag the divider between the panes to resize them." },
];

function shown(element: Element | null): element is Element {
  return element !== null && element.getClientRects().length > 0;
}

/** The first of the step's targets that is on screen now, if any. */
export function findTarget(step: TourStep): Element | undefined {
  for (const id of step.targets) {
    const element = document.getElementById(id);
    if (shown(element)) return element;
  }
  return undefined;
}

/** The steps of a tour starting now: the performance step only while its button is there. */
export function stepsForNow(): TourStep[] {
  const performance = document.getElementById("tour-btn-performance");
  return TOUR_STEPS.filter((step) => step.targets[0] !== "tour-btn-performance" || performance !== null);
}
