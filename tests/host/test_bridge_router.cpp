#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/parse.h"
#include "host/bridge/bridge_router.h"

using namespace vellumtide::host;

namespace {

struct fake_window final : window_services {
  std::vector<file_filter> filters;
  std::string default_name;
  std::string title;
  std::optional<std::string> chosen = "/home/u/data.json";
  std::optional<std::string> clipboard;

  void show_open_dialog(std::vector<file_filter> f, path_chosen done) override {
    filters = std::move(f);
    done(chosen);
  }
  void show_save_dialog(std::string name, std::vector<file_filter> f, path_chosen done) override {
    default_name = std::move(name);
    filters = std::move(f);
    done(chosen);
  }
  void set_title(const std::string& t) override { title = t; }
  void read_clipboard_text(text_read done) override { done(clipboard); }
  void write_clipboard_text(const std::string& text) override { clipboard = text; }
  void first_paint() override {}
  void post_to_main(std::function<void()> task) override { task(); }
};

struct Bridge : ::testing::Test {
  Bridge() : commands(default_host_config(), {}, [](const std::string&) { return std::nullopt; }),
             router(commands, engine, window) {}

  // Sends one envelope and waits for its answer, which may come from a worker thread.
  std::string call(const std::string& envelope, std::string body = "") {
    std::promise<std::string> answer;
    auto future = answer.get_future();
    router.handle_envelope(envelope, std::move(body), [&answer](std::string reply) { answer.set_value(std::move(reply)); });
    EXPECT_EQ(future.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    return future.get();
  }

  fake_window window;
  command_handler commands;
  engine_service engine;
  bridge_router router;
};

TEST_F(Bridge, AnswersEnvelopesWithResultsOrTheHostsErrorValues) {
  EXPECT_EQ(call(R"({"id":7,"method":"command","params":{"name":"desktop_app_version","args":{}}})"),
            R"({"id":7,"ok":true,"result":"0.1.8"})");
  EXPECT_EQ(call(R"({"id":8,"method":"command","params":{"name":"nope"}})"),
            R"({"id":8,"ok":false,"error":"Unknown command `nope`."})");
  EXPECT_EQ(call(R"({"id":9,"method":"engine.nope","params":{}})"),
            R"({"id":9,"ok":false,"error":{"error":"Unknown bridge method `engine.nope`."}})");
  EXPECT_EQ(call("{\"id\":1,"), R"({"id":null,"ok":false,"error":"Malformed bridge message."})");
  EXPECT_EQ(call(R"({"id":2,"params":{}})"), R"({"id":2,"ok":false,"error":"Malformed bridge message."})");
}

TEST_F(Bridge, SubscriptionsLastUntilUnsubscribedOrTheNextPage) {
  EXPECT_FALSE(router.page_wants("vellumtide://open"));
  EXPECT_EQ(call(R"({"id":1,"method":"listen","params":{"name":"vellumtide://open"}})"), R"({"id":1,"ok":true,"result":1})");
  call(R"({"id":2,"method":"listen","params":{"name":"vellumtide://navigate"}})");
  EXPECT_TRUE(router.page_wants("vellumtide://open"));
  EXPECT_FALSE(router.page_wants("vellumtide://save"));

  call(R"({"id":3,"method":"unlisten","params":{"id":1}})");
  EXPECT_FALSE(router.page_wants("vellumtide://open"));
  EXPECT_TRUE(router.page_wants("vellumtide://navigate"));
  router.page_changed();
  EXPECT_FALSE(router.page_wants("vellumtide://navigate"));
}

TEST_F(Bridge, DialogsAndTitleReachTheWindow) {
  EXPECT_EQ(call(R"({"id":1,"method":"dialog.open","params":{"filters":[{"name":"YAML","extensions":["yaml","yml"]}]}})"),
            R"({"id":1,"ok":true,"result":"/home/u/data.json"})");
  ASSERT_EQ(window.filters.size(), 1u);
  EXPECT_EQ(window.filters[0].name, "YAML");
  EXPECT_EQ(window.filters[0].extensions, (std::vector<std::string>{"yaml", "yml"}));

  window.chosen.reset();
  EXPECT_EQ(call(R"({"id":2,"method":"dialog.save","params":{"defaultName":"untitled.json","filters":[]}})"),
            R"({"id":2,"ok":true,"result":null})");
  EXPECT_EQ(window.default_name, "untitled.json");

  call(R"({"id":3,"method":"window.set_title","params":{"title":"Vellumtide — a.json"}})");
  EXPECT_EQ(window.title, "Vellumtide — a.json");
}

TEST_F(Bridge, TheClipboardCarriesTextBothWaysAndSaysWhenItHoldsNone) {
  EXPECT_EQ(call(R"({"id":1,"method":"clipboard.read_text","params":{}})"),
            R"({"id":1,"ok":false,"error":"The clipboard holds no text."})");

  const std::string text = "{\"a\": \"\u00e9\\n\"}\n\t\u2028";  // quotes, escapes, controls, U+2028
  EXPECT_EQ(call(R"({"id":2,"method":"clipboard.write_text","params":{}})", text), R"({"id":2,"ok":true,"result":null})");
  EXPECT_EQ(window.clipboard, text);
  auto reply = vellumtide::json::parse(call(R"({"id":3,"method":"clipboard.read_text","params":{}})"));
  ASSERT_TRUE(reply);
  ASSERT_NE(reply->root().find("result"), nullptr);
  EXPECT_EQ(reply->root().find("result")->as_string(), text);

  window.clipboard = "";
  EXPECT_EQ(call(R"({"id":4,"method":"clipboard.read_text","params":{}})"), R"({"id":4,"ok":true,"result":""})");
}

TEST_F(Bridge, TheEngineDoorParsesTheTextBesideTheEnvelope) {
  call(R"({"id":1,"method":"engine.start_parse_worker","params":{}})");
  std::string answer = call(R"({"id":2,"method":"engine.parse","params":{"workspace":1,"id":1}})", "[1, 2]");
  EXPECT_TRUE(answer.starts_with(R"({"id":2,"ok":true,"result":{"id":1,"data":1,"durationMs":)")) << answer;

  answer = call(R"({"id":3,"method":"engine.parse","params":{"workspace":1,"id":2}})", "[1,");
  EXPECT_TRUE(answer.starts_with(R"({"id":3,"ok":true,"result":{"id":2,"data":null,"error":")")) << answer;

  EXPECT_EQ(call(R"({"id":4,"method":"engine.write_text","params":{"handle":1,"indented":false}})"),
            R"({"id":4,"ok":true,"result":"[1,2]"})");
  router.page_changed();
  EXPECT_EQ(call(R"({"id":5,"method":"engine.write_text","params":{"handle":1}})"),
            R"({"id":5,"ok":false,"error":{"error":"Unknown document handle."}})");
  EXPECT_EQ(call(R"({"id":6,"method":"engine.parse","params":{"workspace":1,"id":3}})", "[]"),
            R"({"id":6,"ok":false,"error":{"error":"No such parse worker."}})");
}

TEST_F(Bridge, TheWorkspaceActionsRunInTheEngineAndAnswerTheirNotices) {
  EXPECT_EQ(call(R"({"id":1,"method":"engine.text_action","params":{"action":"minify"}})", "[1, 2]"),
            R"({"id":1,"ok":true,"result":{"text":"[1,2]","notice":null}})");
  std::string answer = call(R"({"id":2,"method":"engine.text_action","params":{"action":"beautify"}})", "[1,");
  EXPECT_TRUE(answer.starts_with(R"({"id":2,"ok":true,"result":{"text":null,"notice":{"kind":"error","text":"Invalid JSON: )"))
      << answer;
  EXPECT_TRUE(answer.ends_with(R"(","autoFix":true,"durationMs":5000}}})")) << answer;
  answer = call(R"({"id":3,"method":"engine.text_action","params":{"action":"import","argument":"a.yaml"}})", "a: 1\n");
  EXPECT_TRUE(answer.starts_with(R"({"id":3,"ok":true,"result":{"text":"{\n  \"a\": 1\n}","notice":{"kind":"success")"))
      << answer;
  // A name that says nothing: the media type picks the conversion.
  answer = call(R"({"id":3,"method":"engine.text_action","params":{"action":"import","argument":"upload","mediaType":"text/csv"}})",
                "a,b\n1,2\n");
  EXPECT_TRUE(answer.starts_with(
      R"({"id":3,"ok":true,"result":{"text":"[\n  {\n    \"a\": \"1\",\n    \"b\": \"2\"\n  }\n]","notice":{"kind":"success","text":"CSV file converted to JSON!")"))
      << answer;
  EXPECT_EQ(call(R"({"id":3,"method":"engine.text_action","params":{"action":"import","argument":"upload"}})", "a,b\n"),
            R"({"id":3,"ok":true,"result":{"text":"a,b\n","notice":null}})");
  EXPECT_EQ(call(R"({"id":4,"method":"engine.text_action","params":{"action":"export","argument":"YAML"}})", R"({"a":1})"),
            R"({"id":4,"ok":true,"result":{"text":"a: 1","notice":null}})");
  EXPECT_EQ(call(R"({"id":5,"method":"engine.text_action","params":{"action":"shred"}})", "[]"),
            R"({"id":5,"ok":false,"error":{"error":"Unknown text action `shred`."}})");
}

TEST_F(Bridge, AFilesConversionIsKnownBeforeItsTextIsSent) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"fileName":"data.CSV"})", R"("csv")"},
      {R"({"fileName":"upload","mediaType":"application/x-yaml"})", R"("yaml")"},
      {R"({"fileName":"big.json"})", "null"},
      {R"({})", "null"},
  };
  for (auto [params, source] : cases) {
    EXPECT_EQ(call(std::string(R"({"id":1,"method":"engine.import_source","params":)") + params + "}"),
              std::string(R"({"id":1,"ok":true,"result":)") + source + "}")
        << params;
  }
}

TEST_F(Bridge, TheBackgroundCheckWarnsOncePerReasonOnTheWorkspacesWorker) {
  call(R"({"id":1,"method":"engine.start_parse_worker","params":{}})");
  const std::string check = R"({"id":2,"method":"engine.background_check","params":{"workspace":1}})";
  std::string answer = call(check, "[1,");
  EXPECT_TRUE(answer.starts_with(R"({"id":2,"ok":true,"result":{"kind":"warning","text":"Invalid JSON! )")) << answer;
  EXPECT_EQ(call(check, "[1,,"), R"({"id":2,"ok":true,"result":null})");
  EXPECT_EQ(call(check, "[1]"), R"({"id":2,"ok":true,"result":null})");
  EXPECT_TRUE(call(check, "[1,").starts_with(R"({"id":2,"ok":true,"result":{"kind":"warning")"));

  call(R"({"id":3,"method":"engine.parse","params":{"workspace":1,"id":1}})", R"({"a":[1]})");
  EXPECT_EQ(call(R"({"id":4,"method":"engine.summary","params":{"handle":1}})"),
            R"({"id":4,"ok":true,"result":{"type":"object","size":1}})");
  EXPECT_EQ(call(R"({"id":5,"method":"engine.background_check","params":{"workspace":7}})", "[]"),
            R"({"id":5,"ok":false,"error":{"error":"No such parse worker."}})");
}

// The text tools: each answer as the page receives it, failures as {error} with the text the
// page shows.
TEST_F(Bridge, TheTextToolsAnswerWhatTheirPagesShow) {
  call(R"({"id":1,"method":"engine.start_parse_worker","params":{}})");
  call(R"({"id":2,"method":"engine.parse","params":{"workspace":1,"id":1}})", R"({"user":{"id":2.0}})");
  const std::string jwt_header = "eyJhbGciOiJub25lIn0";  // {"alg":"none"}
  const std::string jwt_payload = "eyJleHAiOjF9";      // {"exp":1}
  struct tool_case {
    std::string envelope;
    std::string body;
    std::string reply;
  };
  const std::vector<tool_case> cases = {
      {R"({"id":3,"method":"tools.generate_types","params":{"handle":1,"language":"go","name":"Root"}})", "",
       R"({"id":3,"ok":true,"result":"package main\n\ntype User struct {\n\tId int `json:\"id\"`\n}\n\ntype Root struct {\n\tUser User `json:\"user\"`\n}\n"})"},
      {R"({"id":4,"method":"tools.generate_types","params":{"handle":1,"language":"cobol","name":"Root"}})", "",
       R"({"id":4,"ok":false,"error":{"error":"Unknown language `cobol`."}})"},
      {R"({"id":5,"method":"tools.generate_types","params":{"handle":9,"language":"go","name":"Root"}})", "",
       R"({"id":5,"ok":false,"error":{"error":"Unknown document handle."}})"},
      {R"({"id":6,"method":"tools.encode","params":{"scheme":"base64url"}})", "Hello",
       R"({"id":6,"ok":true,"result":"SGVsbG8"})"},
      {R"({"id":7,"method":"tools.encode","params":{"scheme":"base64"}})", "\xE2\x82\xAC",
       R"j({"id":7,"ok":false,"error":{"error":"Error encoding: The text contains characters outside the Latin-1 range (above U+00FF)"}})j"},
      {R"({"id":8,"method":"tools.decode","params":{"scheme":"morse"}})", "... --- ... / #",
       R"({"id":8,"ok":true,"result":"SOS #"})"},
      {R"({"id":9,"method":"tools.decode_jwt","params":{}})", " \n ", R"({"id":9,"ok":true,"result":null})"},
      {R"({"id":10,"method":"tools.decode_jwt","params":{}})", "a.b",
       R"({"id":10,"ok":false,"error":{"error":"Invalid JWT: expected header.payload.signature"}})"},
      {R"({"id":11,"method":"tools.decode_jwt","params":{}})", std::string(32769, 'a'),
       R"({"id":11,"ok":false,"error":{"error":"Token is too large. Max paste size is 32 KB."}})"},
      {R"({"id":12,"method":"tools.decode_jwt","params":{}})", "Bearer " + jwt_header + "." + jwt_payload + ".sig",
       R"({"id":12,"ok":true,"result":{"headerJson":"{\n  \"alg\": \"none\"\n}","payloadJson":"{\n  \"exp\": 1\n}",)"
       R"("signature":"sig","claims":{"exp":{"unix":1,"iso":"1970-01-01T00:00:01.000Z","status":"expired"}}}})"},
  };
  for (const tool_case& c : cases) EXPECT_EQ(call(c.envelope, c.body), c.reply) << c.envelope;
  EXPECT_TRUE(call(R"({"id":13,"method":"tools.choices","params":{}})").starts_with(
      R"({"id":13,"ok":true,"result":{"languages":[{"id":"typescript","label":"TypeScript"},)"));
}

}  // namespace
