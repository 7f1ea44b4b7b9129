// Every command of the interface, once: its label and keys as the shortcut dialog lists them,
// where it applies, and what it does. The key handler, the toolbar, the host menu's
// messages, the shortcut dialog and the tour all reach a command through this table.

import { HostMessage, type HostMessageName } from "../../bridge/protocol";
import { readFontSize, PREF_KEYS } from "../preferences";
import { preferenceStorage } from "../../state/preferences";
import { useAppStore } from "../../state/store";
import type { WorkspaceCommands } from "../../state/workspace";
import { storePendingViewTab } from "../desktopViewTab";
import { TOOL_ROUTES } from "../routes";
import { navigate } from "../router";
import { MINUS_SIGN, type Chord } from "./chords";

export type ShortcutSection = "JSON actions" | "Editor";

interface CommandBase {
  id: string;
  label: string;
  keys?: Chord;
  /** Where the shortcut dialog lists the keys; keyed commands without one stay off the list. */
  section?: ShortcutSection;
  note?: string;
  /** The keys leave the press to a focused text field, editable element or code editor. */
  yieldsToTextFields?: boolean;
  /** The host message (with its payload) that the host menu's item of this command sends. */
  hostMessage?: { name: HostMessageName; payload: string | null };
}

/** A workspace command applies while the viewer page is shown; a window command always. */
export type Command =
  | (CommandBase & { when: "workspace"; run(workspace: WorkspaceCommands): void })
  | (CommandBase & { when: "window"; run(): void });

function stepFontSize(step: number): void {
  // From the storage, not from a page's copy.
  useAppStore.getState().setFontSize(readFontSize(preferenceStorage.read(PREF_KEYS.fontSize)) + step);
}

// On the viewer page the workspace switches; elsewhere the view waits for the viewer page.
function showView(name: string): void {
  const workspace = useAppStore.getState().workspaceCommands;
  if (workspace !== null) return workspace.switchView(name);
  storePendingViewTab(name);
  navigate(TOOL_ROUTES.viewer);
}

const workspace = (id: string, label: string, run: (workspace: WorkspaceCommands) => void, more?: Partial<CommandBase>): Command => ({
  id,
  label,
  when: "workspace",
  run,
  ...more,
});
const viewCommand = (id: string, name: string, label: string): Command => ({
  id,
  label,
  when: "window",
  run: () => showView(name),
  hostMessage: { name: HostMessage.viewTab, payload: name },
});
const toolCommand = (id: string, label: string, route: string): Command => ({
  id,
  label,
  when: "window",
  run: () => navigate(route),
  hostMessage: { name: HostMessage.navigate, payload: route },
});
const json: ShortcutSection = "JSON actions";

export const COMMANDS: readonly Command[] = [
  workspace("edit_paste", "Paste from clipboard", (w) => w.paste(),
    { keys: ["Ctrl", "V"], section: json, note: "When the editor is not focused", yieldsToTextFields: true }),
  workspace("file_open", "Open file", (w) => w.open(),
    { keys: ["Ctrl", "O"], section: json, hostMessage: { name: HostMessage.open, payload: null } }),
  workspace("file_save", "Save", (w) => w.save(),
    { keys: ["Ctrl", "S"], section: json, hostMessage: { name: HostMessage.save, payload: null } }),
  workspace("file_save_as", "Save As", (w) => w.saveAs(),
    { keys: ["Ctrl", "Shift", "S"], section: json, hostMessage: { name: HostMessage.saveAs, payload: null } }),
  workspace("format_beautify", "Beautify", (w) => w.transform("beautify"), { keys: ["Ctrl", "Shift", "B"], section: json }),
  workspace("format_minify", "Minify", (w) => w.transform("minify"), { keys: ["Ctrl", "Shift", "M"], section: json }),
  workspace("format_stringify", "Stringify", (w) => w.transform("stringify"), { keys: ["Ctrl", "Shift", "Y"], section: json }),
  workspace("format_parse", "Parse", (w) => w.transform("parse"), { keys: ["Ctrl", "Shift", "P"], section: json }),
  workspace("format_fix", "Fix JSON", (w) => w.fixJson(), { keys: ["Ctrl", "Shift", "X"], section: json }),
  workspace("edit_clear", "Clear editor", (w) => w.clear(), { keys: ["Ctrl", "L"], section: json }),
  workspace("tree_search", "Search tree", (w) => w.openSearch(), { keys: ["Ctrl", "F"], section: "Editor" }),
  { id: "font_larger", label: "Increase font size", keys: ["Ctrl", "Shift", "+"], section: "Editor", when: "window", run: () => stepFontSize(1) },
  { id: "font_smaller", label: "Decrease font size", keys: ["Ctrl", "Shift", MINUS_SIGN], section: "Editor", when: "window", run: () => stepFontSize(-1) },
  workspace("edit_copy", "Copy", (w) => w.copy()),
  workspace("file_import", "Import", (w) => w.importFile()),
  workspace("performance_toggle", "Performance mode", (w) => w.togglePerformance()),
  workspace("shortcuts_show", "Keyboard shortcuts", (w) => w.showShortcuts()),
  viewCommand("view_text", "text", "Text Editor"),
  viewCommand("view_tree", "tree", "Tree View"),
  viewCommand("view_graph", "graph", "Graph View"),
  viewCommand("view_node", "node", "Node View"),
  viewCommand("view_table", "table", "Table View"),
  viewCommand("view_stats", "stats", "Stats"),
  viewCommand("view_jq", "jq", "JQ Filter"),
  toolCommand("tools_viewer", "JSON Viewer", TOOL_ROUTES.viewer),
  toolCommand("tools_diff", "JSON Diff", TOOL_ROUTES["json-diff"]),
  toolCommand("tools_schema", "Schema", TOOL_ROUTES["json-schema"]),
  toolCommand("tools_jwt", "JWT Decoder", TOOL_ROUTES["jwt-decoder"]),
  toolCommand("tools_encoder", "Encoder / Decoder", TOOL_ROUTES["encoder-decoder"]),
  toolCommand("tools_types", "Types", TOOL_ROUTES["json-types"]),
  toolCommand("tools_compare", "Text Compare", TOOL_ROUTES["compare-view"]),
  // The update dialog answers anywhere in the window; the shortcut list leaves it out.
  { id: "help_check_updates", label: "Check for Updates...", keys: ["Ctrl", "Shift", "U"], when: "window",
    run: () => useAppStore.getState().requestUpdateCheck(), hostMessage: { name: HostMessage.checkUpdates, payload: null } },
];

/** The command a host message runs: the one whose menu item sends that message and payload. */
export function commandOfHostMessage(name: HostMessageName, payload: unknown): Command | undefined {
  return COMMANDS.find((command) => command.hostMessage?.name === name && command.hostMessage.payload === payload);
}

export function findCommand(id: string): Command | undefined {
  return COMMANDS.find((command) => command.id === id);
}

/** The command's keys; a command named here without keys is a fault in the table. */
export function keysOf(id: string): Chord {
  const keys = findCommand(id)?.keys;
  if (keys === undefined) throw new Error(`No keys for the command ${id}`);
  return keys;
}
