#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/parse.h"
#include "host/commands/command_handler.h"

using namespace vellumtide;
using namespace vellumtide::host;

namespace {

struct Commands : ::testing::Test {
  Commands() {
    auto config = default_host_config();
    config.product_domain = "example.org";
    handler.emplace(config, std::vector<std::string>{"--x", "a.json"}, [this](const std::string& url) {
      opened.push_back(url);
      return launcher_failure;
    });
  }
  command_reply run(std::string_view name, std::string_view params_json) {
    auto params = json::parse(params_json);
    command_reply out{false, "not answered"};
    handler->run(name, params->root(), [&](command_reply reply) { out = std::move(reply); });
    return out;
  }
  std::optional<command_handler> handler;
  std::vector<std::string> opened;
  std::optional<std::string> launcher_failure;
};

void expect_reply(const command_reply& reply, bool ok, std::string_view body) {
  EXPECT_EQ(reply.ok, ok);
  EXPECT_EQ(reply.body, body);
}

TEST_F(Commands, AnswerResultsAsJsonAndCheckArgumentsFirst) {
  expect_reply(run("desktop_app_version", "{}"), true, "\"0.1.8\"");
  expect_reply(run("get_launch_file_path", "null"), true, "\"a.json\"");
  expect_reply(run("read_text_file_path", "{\"path\": 1}"), false,
               "Invalid argument `path` of `read_text_file_path`: expected a string.");
  expect_reply(run("write_text_file_path", "{\"path\": \"/tmp/x\"}"), false,
               "Invalid argument `contents` of `write_text_file_path`: expected a string.");
  expect_reply(run("open_external_url", "{}"), false, "Invalid argument `url` of `open_external_url`: expected a string.");
  expect_reply(run("Desktop_app_version", "{}"), false, "Unknown command `Desktop_app_version`.");
  expect_reply(run("fetch_latest_update", "{}"), false, "The update check is not available yet.");
  EXPECT_TRUE(opened.empty());
}

TEST_F(Commands, OpenOnlyAllowedAddressesAndTellTheAddressWhenNoBrowserStarts) {
  expect_reply(run("open_external_url", R"({"url": "http://example.org/"})"), false, "That download link is not allowed.");
  EXPECT_TRUE(opened.empty());

  expect_reply(run("open_external_url", R"({"url": "https://app.example.org/x?a=1;b"})"), true, "null");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://app.example.org/x?a=1;b");

  // The launcher's own words (a missing xdg-open) give way to the address to copy.
  launcher_failure = "Failed to execute child process \u201cxdg-open\u201d (No such file or directory)";
  expect_reply(run("open_external_url", R"({"url": "https://example.org/"})"), false,
               "No web browser could be opened. Copy this address into your browser:\nhttps://example.org/");
  EXPECT_EQ(handler->open_program_url("https://jqlang.github.io/jq/manual/"),
            "No web browser could be opened. Copy this address into your browser:\nhttps://jqlang.github.io/jq/manual/");
}

TEST_F(Commands, WriteLoneSurrogatesAsReplacementCharacters) {
  char pattern[] = "/tmp/vellumtide-commands-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const std::string file = folder + "/out.json";
  expect_reply(run("write_text_file_path", R"({"path": ")" + file + R"(", "contents": "[\"a\ud800b\ud83d\ude00\"]"})"),
               true, "null");
  expect_reply(run("read_text_file_path", R"({"path": ")" + file + R"("})"), true,
               "\"[\\\"a\uFFFDb\U0001F600\\\"]\"");
  std::filesystem::remove_all(folder);
}

// The system would cut the path at the NUL and touch another file.
TEST_F(Commands, RefusePathsHoldingANul) {
  char pattern[] = "/tmp/vellumtide-commands-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  for (auto [name, params] : {std::pair{"write_text_file_path", R"({"path": "%s/a.json\u0000b", "contents": "x"})"},
                              std::pair{"read_text_file_path", R"({"path": "%s/a.json\u0000b"})"}}) {
    std::string json = params;
    json.replace(json.find("%s"), 2, folder);
    expect_reply(run(name, json), false, "A file path cannot hold the character U+0000.");
  }
  EXPECT_FALSE(std::filesystem::exists(folder + "/a.json"));
  std::filesystem::remove_all(folder);
}

}  // namespace
