#include "host/menu/menu_model.h"

#include <array>

namespace vellumtide::host {
namespace {

using enum standard_item;

constexpr std::array<menu_item, 32> kMenu{{
    {"File", "file_open", "Open...", "Ctrl+O"},
    {"File", "file_save", "Save", "Ctrl+S"},
    {"File", "file_save_as", "Save As...", "Ctrl+Shift+S"},
    {"File", "", "", ""},
    {"File", "", "Exit", "", quit},
    {"Edit", "", "", "", undo},
    {"Edit", "", "", "", redo},
    {"Edit", "", "", ""},
    {"Edit", "", "", "", cut},
    {"Edit", "", "", "", copy},
    {"Edit", "", "", "", paste},
    {"Edit", "", "", "", select_all},
    {"View", "view_text", "Text Editor", ""},
    {"View", "", "", ""},
    {"View", "view_tree", "Tree View", ""},
    {"View", "view_graph", "Graph View", ""},
    {"View", "view_node", "Node View", ""},
    {"View", "view_table", "Table View", ""},
    {"View", "", "", ""},
    {"View", "view_stats", "Stats", ""},
    {"View", "view_jq", "JQ Filter", ""},
    {"Tools", "tools_viewer", "JSON Viewer", ""},
    {"Tools", "tools_diff", "JSON Diff", ""},
    {"Tools", "tools_schema", "Schema", ""},
    {"Tools", "tools_jwt", "JWT Decoder", ""},
    {"Tools", "", "", ""},
    {"Tools", "tools_encoder", "Encoder / Decoder", ""},
    {"Tools", "tools_types", "Types", ""},
    {"Tools", "tools_compare", "Text Compare", ""},
    {"Help", "help_check_updates", "Check for Updates...", "Ctrl+Shift+U"},
    {"Help", "", "", ""},
    {"Help", "help_about", "About Vellumtide", ""},
}};

struct message_row {
  std::string_view id;
  host_message message;
};

constexpr std::array<message_row, 18> kMessages{{
    {"file_open", {"vellumtide://open", "null"}},
    {"file_save", {"vellumtide://save", "null"}},
    {"file_save_as", {"vellumtide://save-as", "null"}},
    {"view_text", {"vellumtide://view-tab", "\"text\""}},
    {"view_tree", {"vellumtide://view-tab", "\"tree\""}},
    {"view_graph", {"vellumtide://view-tab", "\"graph\""}},
    {"view_node", {"vellumtide://view-tab", "\"node\""}},
    {"view_table", {"vellumtide://view-tab", "\"table\""}},
    {"view_stats", {"vellumtide://view-tab", "\"stats\""}},
    {"view_jq", {"vellumtide://view-tab", "\"jq\""}},
    {"tools_viewer", {"vellumtide://navigate", "\"/\""}},
    {"tools_diff", {"vellumtide://navigate", "\"/json-diff\""}},
    {"tools_schema", {"vellumtide://navigate", "\"/json-schema\""}},
    {"tools_types", {"vellumtide://navigate", "\"/json-types\""}},
    {"tools_encoder", {"vellumtide://navigate", "\"/encoder-decoder\""}},
    {"tools_jwt", {"vellumtide://navigate", "\"/jwt-decoder\""}},
    {"tools_compare", {"vellumtide://navigate", "\"/compare-view\""}},
    {"help_check_updates", {"vellumtide://check-updates", "null"}},
}};

}  // namespace

std::span<const menu_item> menu_items() { return kMenu; }

std::optional<host_message> message_for(std::string_view id) {
  for (const auto& row : kMessages) {
    if (row.id == id) return row.message;
  }
  return std::nullopt;
}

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
