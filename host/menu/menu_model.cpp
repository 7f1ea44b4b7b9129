/*
 * Holds the whole menu as one constant table and answers two questions about it: which items to
 * draw, and which message a chosen id sends. The three small builders fill only the fields their
 * kind of item needs, and the fields left empty are what tell the kinds apart later. message_for
 * searches the same table that menu_items hands out, so an id drawn in the menu and the message it
 * sends cannot drift apart.
 */
#include "host/menu/menu_model.h"

#include <array>

#include "engine/json/write.h"

namespace vellumtide::host {
namespace {

using enum standard_item;

constexpr std::string_view kOpen = "vellumtide://open";
constexpr std::string_view kSave = "vellumtide://save";
constexpr std::string_view kSaveAs = "vellumtide://save-as";
constexpr std::string_view kViewTab = "vellumtide://view-tab";
constexpr std::string_view kNavigate = "vellumtide://navigate";
constexpr std::string_view kCheckUpdates = "vellumtide://check-updates";

// The parameters are not in field order: menu_item has the hint before the message, while here it
// comes last so that items without a shortcut can leave it out.
constexpr menu_item command(std::string_view menu, std::string_view id, std::string_view label, std::string_view message,
                            std::string_view argument = {}, std::string_view hint = {}) {
  return {menu, id, label, hint, message, argument};
}
constexpr menu_item standard(std::string_view menu, standard_item kind, std::string_view label = {}) {
  // The id stays empty, so the kind is the only thing that keeps separator() from being true for
  // this item.
  return {menu, {}, label, {}, {}, {}, kind};
}
// An empty id together with the default kind none is what makes separator() true.
constexpr menu_item separator(std::string_view menu) { return {menu}; }

// The size must follow the number of entries: one too many does not compile, while one too few
// leaves an empty item that counts as a separator with no menu name. Ids should stay unique, since
// message_for returns the first match that has a message.
constexpr std::array<menu_item, 32> kMenu{{
    command("File", "file_open", "Open...", kOpen, {}, "Ctrl+O"),
    command("File", "file_save", "Save", kSave, {}, "Ctrl+S"),
    command("File", "file_save_as", "Save As...", kSaveAs, {}, "Ctrl+Shift+S"),
    separator("File"),
    standard("File", quit, "Exit"),
    standard("Edit", undo),
    standard("Edit", redo),
    separator("Edit"),
    standard("Edit", cut),
    standard("Edit", copy),
    standard("Edit", paste),
    standard("Edit", select_all),
    command("View", "view_text", "Text Editor", kViewTab, "text"),
    separator("View"),
    command("View", "view_tree", "Tree View", kViewTab, "tree"),
    command("View", "view_graph", "Graph View", kViewTab, "graph"),
    command("View", "view_node", "Node View", kViewTab, "node"),
    command("View", "view_table", "Table View", kViewTab, "table"),
    separator("View"),
    command("View", "view_stats", "Stats", kViewTab, "stats"),
    command("View", "view_jq", "JQ Filter", kViewTab, "jq"),
    command("Tools", "tools_viewer", "JSON Viewer", kNavigate, "/"),
    command("Tools", "tools_diff", "JSON Diff", kNavigate, "/json-diff"),
    command("Tools", "tools_schema", "Schema", kNavigate, "/json-schema"),
    command("Tools", "tools_jwt", "JWT Decoder", kNavigate, "/jwt-decoder"),
    separator("Tools"),
    command("Tools", "tools_encoder", "Encoder / Decoder", kNavigate, "/encoder-decoder"),
    command("Tools", "tools_types", "Types", kNavigate, "/json-types"),
    command("Tools", "tools_compare", "Text Compare", kNavigate, "/compare-view"),
    command("Help", "help_check_updates", "Check for Updates...", kCheckUpdates, {}, "Ctrl+Shift+U"),
    separator("Help"),
    command("Help", kAboutId, "About Vellumtide", {}),
}};

}  // namespace

// The table has static storage, so the span and the string views in it stay valid for the whole
// run.
std::span<const menu_item> menu_items() { return kMenu; }

std::optional<host_message> message_for(std::string_view id) {
  for (const auto& item : kMenu) {
    // The message test also covers an empty id, which equals the id of every separator and
    // standard item but finds no message there.
    if (item.id != id || item.message.empty()) continue;
    // The payload is JSON text: "view_tree" gives the view-tab message with "tree" in quotes, and
    // "file_save" gives the bare word null.
    return host_message{item.message, item.argument.empty() ? std::string("null") : json::quote(item.argument)};
  }
  return std::nullopt;
}

// The tool list is written by hand and not built from kMenu, so a tool added to the menu has to be
// added here as well. Name, version and both web addresses come from the configuration.
std::string about_text(const host_config& config) {
  return config.product_name + " " + config.version + "\n" +
         "Privacy-first local JSON workspace for " + kPlatformName + ".\n\n" +
         "Core tools:\n"
         "\u2022 Text editor, tree, graph, node, and table views\n"
         "\u2022 Stats, jq, and JSONPath filters\n"
         "\u2022 Diff, schema, types, encoder/decoder, JWT decoder, and text compare\n\n"
         "JSON stays on this computer. No sign-in, AI, or cloud features.\n\n"
         "Website: " + config.website_url() + "\n" +
         "Web app: " + config.web_app_url();
}

}  // namespace vellumtide::host
