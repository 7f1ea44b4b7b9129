/*
 * Checks the menu against the interface it talks to: item ids must be commands the interface
 * knows, and each must turn into a message with a name and a JSON payload. The interface's side is
 * read from its source text, so the two cannot drift apart unnoticed. The About item is the
 * exception, as it carries no message.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "host/menu/menu_model.h"

using namespace vellumtide::host;

namespace {

// The command ids the interface's command table names (quoted words joined by underscores).
std::set<std::string> interface_command_ids() {
  std::ifstream file(VELLUMTIDE_UI_SOURCE "/shell/commands/commandTable.ts");
  std::stringstream text;
  text << file.rdbuf();
  std::string source = text.str();
  std::set<std::string> ids;
  // Takes only quoted lower-case words with at least one underscore: "file_save_as" is found,
  // "graph" is not.
  std::regex quoted(R"re("([a-z]+(?:_[a-z]+)+)")re");
  for (std::sregex_iterator it(source.begin(), source.end(), quoted), end; it != end; ++it) ids.insert((*it)[1]);
  return ids;
}

}  // namespace

TEST(Menu, EveryCustomItemButAboutCarriesAnInterfaceCommandInItsMessage) {
  auto known = interface_command_ids();
  ASSERT_FALSE(known.empty()) << "the interface's command table was not read";
  for (const auto& item : menu_items()) {
    // Items without an id have no command to compare.
    if (item.id.empty()) continue;
    bool about = item.id == kAboutId;
    EXPECT_EQ(message_for(item.id).has_value(), !about) << item.id;
    // Together with the check above, this requires About to be absent from both sides and the
    // other items to be present in both.
    EXPECT_EQ(known.contains(std::string(item.id)), !about) << item.id << " is no command of the interface";
  }
}

TEST(Menu, MessagesCarryTheirPayloadAsJson) {
  struct row {
    std::string_view id, name, payload;
  };
  for (auto [id, name, payload] : {row{"view_graph", "vellumtide://view-tab", "\"graph\""},
                                   row{"tools_viewer", "vellumtide://navigate", "\"/\""},
                                   row{"file_save_as", "vellumtide://save-as", "null"},
                                   row{"help_check_updates", "vellumtide://check-updates", "null"}}) {
    auto message = message_for(id);
    ASSERT_TRUE(message) << id;
    EXPECT_EQ(message->name, name);
    // The payload is JSON text, so a string keeps its quotes and an item without a payload says
    // null.
    EXPECT_EQ(message->payload_json, payload);
  }
  EXPECT_FALSE(message_for("no_such_item"));
  EXPECT_FALSE(message_for(""));
}

TEST(Menu, AboutTextNamesThePlatformAndTheProductsAddresses) {
  auto config = default_host_config();
  // The domain is set here so that both addresses at the end of the text must be built from it.
  config.product_domain = "example.org";
  EXPECT_EQ(about_text(config),
            "Vellumtide 0.1.8\n"
            "Privacy-first local JSON workspace for Linux.\n"
            "\n"
            "Core tools:\n"
            "\u2022 Text editor, tree, graph, node, and table views\n"
            "\u2022 Stats, jq, and JSONPath filters\n"
            "\u2022 Diff, schema, types, encoder/decoder, JWT decoder, and text compare\n"
            "\n"
            "JSON stays on this computer. No sign-in, AI, or cloud features.\n"
            "\n"
            "Website: https://example.org/\n"
            "Web app: https://app.example.org/");
}
