#include <gtest/gtest.h>

#include "host/menu/menu_model.h"

using namespace vellumtide::host;

TEST(Menu, EveryCustomItemButAboutSendsAMessage) {
  for (const auto& item : menu_items()) {
    if (item.id.empty()) continue;
    EXPECT_EQ(message_for(item.id).has_value(), item.id != kAboutId) << item.id;
  }
  auto graph = message_for("view_graph");
  ASSERT_TRUE(graph);
  EXPECT_EQ(graph->name, "vellumtide://view-tab");
  EXPECT_EQ(graph->payload_json, "\"graph\"");
  EXPECT_FALSE(message_for("no_such_item"));
}

TEST(Menu, AboutTextNamesThePlatformAndTheProductsAddresses) {
  auto config = default_host_config();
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
