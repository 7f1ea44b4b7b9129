// The six host commands, called through the bridge as the page calls them: rows of the
// method table whose failures are their plain text.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "host/bridge/bridge_router.h"
#include "tests/host/fake_window.h"

using namespace vellumtide;
using namespace vellumtide::host;

namespace {

host_config example_config() {
  auto config = default_host_config();
  config.product_domain = "example.org";
  return config;
}

struct Commands : ::testing::Test {
  // The launch arguments hold an option before the file name, and `get_launch_file_path` is
  // expected to answer `a.json`, not `--x`.
  Commands()
      : handler(example_config(), {"--x", "a.json"},
                [this](const std::string& url) {
                  // Stands in for the system browser: it records the address, then returns the
                  // failure text the test has set. An empty optional means the browser started.
                  opened.push_back(url);
                  return launcher_failure;
                }),
        router(handler, engine, window) {}

  // The whole reply envelope of one command.
  std::string run(std::string_view name, std::string_view params_json) {
    // The reply arrives through a callback, so the promise turns it into something the test can
    // wait for. A second reply to the same request would make `set_value` throw.
    std::promise<std::string> answer;
    auto future = answer.get_future();
    // Both arguments are spliced in unescaped, so `params_json` must be valid JSON by itself. The
    // id is fixed at 1, which `ok` and `failed` expect back.
    router.handle_envelope(R"({"id":1,"method":")" + std::string(name) + R"(","params":)" + std::string(params_json) + "}", "",
                           [&answer](std::string reply) { answer.set_value(std::move(reply)); });
    EXPECT_EQ(future.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    return future.get();
  }

  // Members are constructed in this order: the launcher's state comes before the handler whose
  // callback uses it, and the router comes last because it is given the handler, engine and
  // window.
  std::vector<std::string> opened;
  std::optional<std::string> launcher_failure;
  command_handler handler;
  fake_window window;
  engine_service engine;
  bridge_router router;
};

std::string ok(std::string_view result_json) { return R"({"id":1,"ok":true,"result":)" + std::string(result_json) + "}"; }
// Takes raw JSON, because a command's failure is a quoted string while an unknown method's is an
// object with `kind` and `message`.
std::string failed(std::string_view text_json) { return R"({"id":1,"ok":false,"error":)" + std::string(text_json) + "}"; }

TEST_F(Commands, AnswerResultsAndCheckArgumentsFirstFailingWithPlainText) {
  EXPECT_EQ(run("desktop_app_version", "{}"), ok(R"("0.1.8")"));
  EXPECT_EQ(run("get_launch_file_path", "null"), ok(R"("a.json")"));
  EXPECT_EQ(run("read_text_file_path", R"({"path": 1})"),
            failed(R"("Invalid argument `path` of `read_text_file_path`: expected a string.")"));
  // `path` is valid here, so the check moves on and names `contents`.
  EXPECT_EQ(run("write_text_file_path", R"({"path": "/tmp/x"})"),
            failed(R"("Invalid argument `contents` of `write_text_file_path`: expected a string.")"));
  EXPECT_EQ(run("open_external_url", "{}"), failed(R"("Invalid argument `url` of `open_external_url`: expected a string.")"));
  EXPECT_EQ(run("fetch_latest_update", "{}"), failed(R"("The update check is not available yet.")"));
  // Names are compared byte for byte; an unknown one is no command.
  EXPECT_EQ(run("Desktop_app_version", "{}"),
            failed(R"({"kind":"unsupported","message":"Unknown bridge method `Desktop_app_version`."})"));
  EXPECT_TRUE(opened.empty());
}

TEST_F(Commands, OpenOnlyAllowedAddressesAndTellTheAddressWhenNoBrowserStarts) {
  EXPECT_EQ(run("open_external_url", R"({"url": "http://example.org/"})"), failed(R"("That download link is not allowed.")"));
  EXPECT_TRUE(opened.empty());

  // The query and the semicolon must reach the launcher unchanged.
  EXPECT_EQ(run("open_external_url", R"({"url": "https://app.example.org/x?a=1;b"})"), ok("null"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://app.example.org/x?a=1;b");

  // The launcher's own words (a missing xdg-open) give way to the address to copy.
  launcher_failure = "Failed to execute child process \u201cxdg-open\u201d (No such file or directory)";
  // Inside the raw string `\n` stays a two-character JSON escape; the direct call below returns a
  // real line break.
  EXPECT_EQ(run("open_external_url", R"({"url": "https://example.org/"})"),
            failed(R"("No web browser could be opened. Copy this address into your browser:\nhttps://example.org/")"));
  // This host lies outside the product domain, yet `open_program_url` gets as far as the launcher.
  EXPECT_EQ(handler.open_program_url("https://jqlang.github.io/jq/manual/"),
            "No web browser could be opened. Copy this address into your browser:\nhttps://jqlang.github.io/jq/manual/");
}

TEST_F(Commands, WriteLoneSurrogatesAsReplacementCharacters) {
  // `mkdtemp` overwrites the X's in place, so the pattern must be a writable array.
  char pattern[] = "/tmp/vellumtide-commands-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const std::string file = folder + "/out.json";
  EXPECT_EQ(run("write_text_file_path", R"({"path": ")" + file + R"(", "contents": "[\"a\ud800b\ud83d\ude00\"]"})"), ok("null"));
  EXPECT_EQ(run("read_text_file_path", R"({"path": ")" + file + R"("})"), ok("\"[\\\"a\uFFFDb\U0001F600\\\"]\""));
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
    EXPECT_EQ(run(name, json), failed(R"("A file path cannot hold the character U+0000.")"));
  }
  // A path cut at the NUL would have left `a.json` behind.
  EXPECT_FALSE(std::filesystem::exists(folder + "/a.json"));
  std::filesystem::remove_all(folder);
}

}  // namespace
