/*
 * Drives the bridge the way a page does: it sends JSON envelopes, some with a raw body, and
 * compares the replies as text. Behind the router stand a real command handler and engine, while
 * the window and the browser launcher are fakes whose records the tests read. Most tests start a
 * workspace, give it a text at a version, then name that version in later calls; a call that names
 * another is refused. Long texts come back as an outbox path that can be taken once, or stay in
 * the host as a big text read by id. Ids and outbox numbers count up from 1 in each test, so
 * adding a call in the middle of one shifts the numbers expected after it.
 */
#include <gtest/gtest.h>

#include <thread>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <future>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/budget.h"
#include "engine/json/parse.h"
#include "engine/tools/schema/mock.h"
#include "engine/views/graph/graph_model.h"
#include "engine/views/table/table_model.h"
#include "engine/workspace/convert/export.h"
#include "engine/workspace/convert/import.h"
#include "engine/views/query/jq_aids.h"
#include "engine/views/query/jsonpath_aids.h"
#include "engine/workspace/convert/export.h"
#include "host/bridge/bridge_router.h"
#include "host/bridge/editor_text.h"
#include "tests/host/fake_window.h"

using namespace vellumtide::host;

namespace {

// Texts of 8 MiB or more go to the big-text view here, so a test needs no huge file; the
// indexed texts of the tests below stay under it.
const bool kSmallBigText = ::setenv("VELLUMTIDE_BIG_TEXT_BYTES", "8388608", 1) == 0;

// Reads in binary, so line endings compare byte for byte. A file that cannot be opened reads as an
// empty string.
std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The fixture gives each test its own router and state. Members are built in the order they are
// declared and destroyed in reverse, so the router comes last: it is made from the three objects
// above it. The launcher callback likewise uses `launched` and `launch_failure`, which are
// declared before the command handler that holds it.
struct Bridge : ::testing::Test {
  Bridge()
      : commands(default_host_config(), {},
                 [this](const std::string& url) {
                   // The address is recorded before the outcome is returned, so `launched` also
                   // holds attempts that failed. An empty `launch_failure` stands for a browser
                   // that opened.
                   launched.push_back(url);
                   return launch_failure;
                 }),
        router(commands, engine, window) {}

  // Sends one envelope and waits for its answer, which may come from a worker thread.
  std::string call(const std::string& envelope, std::string body = "") {
    // The reply callback may run inside `handle_envelope` or later on another thread; the promise
    // covers both. The callback refers to this local promise, so the function must stay here until
    // the reply has arrived.
    std::promise<std::string> answer;
    auto future = answer.get_future();
    router.handle_envelope(envelope, std::move(body), [&answer](std::string reply) { answer.set_value(std::move(reply)); });
    EXPECT_EQ(future.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    return future.get();
  }

  fake_window window;
  std::vector<std::string> launched;  // what the browser was handed
  std::optional<std::string> launch_failure;
  command_handler commands;
  engine_service engine;
  bridge_router router;
};

TEST_F(Bridge, AnswersEnvelopesWithResultsOrTheHostsErrorValues) {
  // A host command is a row like any other, and fails with its plain text.
  EXPECT_EQ(call(R"({"id":7,"method":"desktop_app_version","params":{}})"), R"({"id":7,"ok":true,"result":"0.1.8"})");
  // This command fails with a bare string as its error, while the bridge's own failures below are
  // objects with a kind and a message.
  EXPECT_EQ(call(R"({"id":8,"method":"open_external_url","params":{"url":"http://x/"}})"),
            R"({"id":8,"ok":false,"error":"That download link is not allowed."})");
  EXPECT_EQ(call(R"({"id":9,"method":"engine.nope","params":{}})"),
            R"({"id":9,"ok":false,"error":{"kind":"unsupported","message":"Unknown bridge method `engine.nope`."}})");
  // The envelope breaks off before it can be read, so there is no id to return and the reply
  // carries null. The next one is readable but names no method, so its id 2 comes back with the
  // same message.
  EXPECT_EQ(call("{\"id\":1,"), R"({"id":null,"ok":false,"error":{"kind":"invalid_input","message":"Malformed bridge message."}})");
  EXPECT_EQ(call(R"({"id":2,"params":{}})"), R"({"id":2,"ok":false,"error":{"kind":"invalid_input","message":"Malformed bridge message."}})");
}

TEST_F(Bridge, SubscriptionsLastUntilUnsubscribedOrTheNextPage) {
  EXPECT_FALSE(router.page_wants("vellumtide://open"));
  // The result is the number of the subscription, and `unlisten` below takes that number. It only
  // happens to equal the envelope's id here.
  EXPECT_EQ(call(R"({"id":1,"method":"listen","params":{"name":"vellumtide://open"}})"), R"({"id":1,"ok":true,"result":1})");
  call(R"({"id":2,"method":"listen","params":{"name":"vellumtide://navigate"}})");
  EXPECT_TRUE(router.page_wants("vellumtide://open"));
  EXPECT_FALSE(router.page_wants("vellumtide://save"));

  call(R"({"id":3,"method":"unlisten","params":{"id":1}})");
  EXPECT_FALSE(router.page_wants("vellumtide://open"));
  EXPECT_TRUE(router.page_wants("vellumtide://navigate"));
  // A new page starts without subscriptions, so the one that survived the `unlisten` goes as well.
  router.page_changed();
  EXPECT_FALSE(router.page_wants("vellumtide://navigate"));
}

TEST_F(Bridge, DialogsAndTitleReachTheWindow) {
  EXPECT_EQ(call(R"({"id":1,"method":"dialog.open","params":{"filters":[{"name":"YAML","extensions":["yaml","yml"]}]}})"),
            R"({"id":1,"ok":true,"result":"/home/u/data.json"})");
  ASSERT_EQ(window.filters.size(), 1u);
  EXPECT_EQ(window.filters[0].name, "YAML");
  EXPECT_EQ(window.filters[0].extensions, (std::vector<std::string>{"yaml", "yml"}));

  // An empty choice is how the fake window reports a dismissed dialog. The page sees that as a
  // successful call with a null result, not as an error.
  window.chosen.reset();
  EXPECT_EQ(call(R"({"id":2,"method":"dialog.save","params":{"defaultName":"untitled.json","filters":[]}})"),
            R"({"id":2,"ok":true,"result":null})");
  EXPECT_EQ(window.default_name, "untitled.json");

  call(R"({"id":3,"method":"window.set_title","params":{"title":"Vellumtide — a.json"}})");
  EXPECT_EQ(window.title, "Vellumtide — a.json");
}

TEST_F(Bridge, TheClipboardCarriesTextBothWaysAndSaysWhenItHoldsNone) {
  // The fake clipboard starts without a value, which is an error. The end of the test sets it to
  // an empty string, which is a valid text and comes back as "".
  EXPECT_EQ(call(R"({"id":1,"method":"clipboard.read_text","params":{}})"),
            R"({"id":1,"ok":false,"error":{"kind":"invalid_input","message":"The clipboard holds no text."}})");

  const std::string text = "{\"a\": \"\u00e9\\n\"}\n\t\u2028";  // quotes, escapes, controls, U+2028
  // The text to write travels as the raw body beside the envelope, so none of its quotes or
  // control characters need escaping on the way in.
  EXPECT_EQ(call(R"({"id":2,"method":"clipboard.write_text","params":{}})", text), R"({"id":2,"ok":true,"result":null})");
  EXPECT_EQ(window.clipboard, text);
  // The reply is parsed instead of compared as text: what counts is that the string decodes to the
  // same bytes, however the writer chose to escape it.
  auto reply = vellumtide::json::parse(call(R"({"id":3,"method":"clipboard.read_text","params":{}})"));
  ASSERT_TRUE(reply);
  ASSERT_NE(reply->root().find("result"), nullptr);
  EXPECT_EQ(reply->root().find("result")->as_string(), text);

  window.clipboard = "";
  EXPECT_EQ(call(R"({"id":4,"method":"clipboard.read_text","params":{}})"), R"({"id":4,"ok":true,"result":""})");
}

// A workspace call's envelope: `params` without braces.
std::string ws(const std::string& method, const std::string& params = "") {
  // The workspace number is fixed at 1, the first one started in a test, so `workspace.start` has
  // to come first. For example, ws("copy", "\"version\":5") gives
  // {"id":1,"method":"workspace.copy","params":{"workspace":1,"version":5}}. Values are pasted in
  // as they are and must already be valid JSON.
  return R"({"id":1,"method":"workspace.)" + method + R"(","params":{"workspace":1)" + (params.empty() ? "" : "," + params) + "}}";
}
// This prefix leaves the envelope open. An exact comparison adds the result and one more closing
// brace, while `starts_with` can stop anywhere in the result.
const std::string kOk = R"({"id":1,"ok":true,"result":)";
const std::string kOutOfStep = R"({"id":1,"ok":false,"error":{"kind":"out_of_step","message":"The editor's text and the host's copy are out of step."}})";

TEST_F(Bridge, TheMirrorFollowsEditsAndParsesWithoutTheTextBeingSent) {
  EXPECT_EQ(call(R"({"id":1,"method":"workspace.start","params":{}})"), kOk + R"({"workspace":1}})");
  call(ws("set_text", R"("version":1)"), "[1, 2");
  // "[1, 2" has five characters, so an insertion at offset 5 appends the bracket. The edit names
  // the version it was made on and the one it leads to, here 1 and 2.
  EXPECT_EQ(call(ws("edit", R"("base":1,"version":2,"changes":[{"offset":5,"removed":0,"text":"]"}])")), kOk + R"({"accepted":true}})");
  std::string answer = call(ws("parse", R"("id":7,"version":2)"));
  // The duration differs from run to run, so the check stops in front of its value. `data` is the
  // handle of the parsed document, and `engine.write_text` below uses it to show what was parsed.
  EXPECT_TRUE(answer.starts_with(kOk + R"({"id":7,"data":1,"durationMs":)")) << answer;
  EXPECT_EQ(call(R"({"id":1,"method":"engine.write_text","params":{"handle":1}})"), kOk + R"("[1,2]"})");
  EXPECT_EQ(call(ws("parse", R"("id":8,"version":1)")), kOutOfStep) << "a parse names the version it parses";

  // A stale edit is refused, and so is everything after it until the page sends its text.
  EXPECT_EQ(call(ws("edit", R"("base":1,"version":3,"changes":[{"offset":0,"removed":0,"text":"x"}])")), kOk + R"({"accepted":false}})");
  EXPECT_EQ(call(ws("parse", R"("id":9,"version":2)")), kOutOfStep);
  // A lone surrogate has no valid UTF-8 form, so it cannot go in the raw body and is sent as an
  // escape in the parameters.
  call(ws("set_text", R"("version":4,"text":"[\ud800]")"));  // a text with a lone surrogate travels inside the envelope
  answer = call(ws("parse", R"("id":10,"version":4)"));
  // Text that does not parse is an ordinary result with null data and an error message. The call
  // itself still succeeds.
  EXPECT_TRUE(answer.starts_with(kOk + R"({"id":10,"data":null,"error":")")) << answer;

  // Replacing the page drops its workspace and the documents parsed for it, so both the version
  // and the handle used earlier stop working.
  router.page_changed();
  EXPECT_EQ(call(ws("parse", R"("id":11,"version":4)")), R"({"id":1,"ok":false,"error":{"kind":"unknown_handle","message":"No such workspace."}})");
  EXPECT_EQ(engine.workspaces().count(1), 0u);
  EXPECT_EQ(call(R"({"id":1,"method":"engine.write_text","params":{"handle":1}})"),
            R"({"id":1,"ok":false,"error":{"kind":"unknown_handle","message":"Unknown document handle."}})");
}

TEST_F(Bridge, TextActionsReplaceTheMirrorAndHandTheNewTextOverOnce) {
  call(R"({"id":1,"method":"workspace.start","params":{}})");
  call(ws("set_text", R"("version":1)"), "[1,");
  // `base` is the version the page believes the host holds and `version` is the one a new text
  // would get. Beautifying "[1," makes no text, so version 2 is not used and the mirror stays at
  // 1.
  std::string answer = call(ws("transform", R"("action":"beautify","base":1,"version":2)"));
  EXPECT_TRUE(answer.starts_with(kOk + R"({"text":null,"lines":null,"notice":{"kind":"error","text":"Invalid JSON: )")) << answer;
  EXPECT_TRUE(call(ws("parse", R"("id":1,"version":1)")).starts_with(kOk)) << "no new text, the version stays";

  call(ws("set_text", R"("version":3)"), "[1, 2]");
  answer = call(ws("transform", R"("action":"minify","base":3,"version":4)"));
  // The failed action above handed nothing over, so this is the first outbox path. The reply
  // carries the path and not the text itself.
  EXPECT_EQ(answer, kOk + R"({"text":"/__text/1","lines":null,"notice":null,"handle":null,"big":null}})");
  EXPECT_EQ(router.outbox().take("/__text/1"), "[1,2]");
  EXPECT_EQ(router.outbox().take("/__text/1"), std::nullopt) << "read once";
  // The minify moved the mirror from 3 to 4, so a second request based on 3 is refused.
  EXPECT_EQ(call(ws("transform", R"("action":"minify","base":3,"version":5)")), kOutOfStep) << "made from a text the mirror no longer holds";

  call(ws("set_text", R"("version":6)"), "{a: 1,}");
  answer = call(ws("transform", R"("action":"fix","base":6,"version":7)"));
  EXPECT_TRUE(answer.starts_with(kOk + R"({"text":"/__text/2","lines":null,"notice":{"kind":"success")")) << answer;
  // The repaired text arrives with a document handle, so the page need not ask for a parse. The
  // handle is 1 because the earlier "[1," gave no document.
  EXPECT_TRUE(answer.ends_with(R"("handle":1,"big":null}})")) << "the fixed text comes parsed: " << answer;
  EXPECT_EQ(call(R"({"id":1,"method":"engine.write_text","params":{"handle":1}})"), kOk + R"("{\"a\":1}"})");
  // The base is right, since the fix left the mirror at 7; the unknown action name alone causes
  // this refusal.
  EXPECT_EQ(call(ws("transform", R"("action":"shred","base":7,"version":8)")),
            R"({"id":1,"ok":false,"error":{"kind":"invalid_input","message":"Unknown text action `shred`."}})");
}

TEST_F(Bridge, FilesTheClipboardSaveAndExportWorkOnTheMirror) {
  // The process id keeps runs at the same time out of each other's folder. The paths are pasted
  // into JSON without escaping, so the temporary folder's name must hold no quote or backslash.
  auto folder = std::filesystem::temp_directory_path() / ("vellumtide-bridge-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
    return (folder / name).string();
  };
  call(R"({"id":1,"method":"workspace.start","params":{}})");

  // Open converts by name; a failure leaves the mirror as it was.
  auto yaml = write("a.yaml", "a: 1\n");
  // The YAML is converted on opening, and the indented JSON becomes the workspace's text at
  // version 1.
  EXPECT_EQ(call(ws("open_file", R"("version":1,"path":")" + yaml + "\"")), kOk + R"({"text":"/__text/1","lines":null,"notice":null,"handle":null,"big":null}})");
  EXPECT_EQ(router.outbox().take("/__text/1"), "{\n  \"a\": 1\n}");
  auto bad = write("bad.yaml", "a: [1\n");
  EXPECT_TRUE(call(ws("open_file", R"("version":2,"path":")" + bad + "\"")).starts_with(R"({"id":1,"ok":false,"error":{"kind":"invalid_input","message":")"));
  EXPECT_EQ(call(ws("open_file", R"("version":2,"path":")" + (folder / "none.json").string() + "\"")).find("ok\":true"), std::string::npos);

  // Save writes the mirror unchanged, at the version the page names.
  auto saved = (folder / "saved.json").string();
  // Both failed openings named version 2 and took nothing, so version 1 is still the current one.
  // The save just below asks for version 2 and is refused for the same reason.
  EXPECT_EQ(call(ws("save", R"("version":1,"path":")" + saved + "\"")), kOk + R"({"changedOnDisk":null,"cancelled":false}})");
  EXPECT_EQ(file_text(saved), "{\n  \"a\": 1\n}");
  EXPECT_EQ(call(ws("save", R"("version":2,"path":")" + saved + "\"")), kOutOfStep);

  // Import: a converted file comes back; one taken as it is, or failing, stays the page's own.
  EXPECT_EQ(call(ws("import", R"("version":3,"fileName":"upload","mediaType":"text/csv")"), "a,b\n1,2\n"),
            kOk + R"({"text":"/__text/2","lines":null,"notice":{"kind":"success","text":"CSV file converted to JSON!","autoFix":false,"durationMs":3000},"handle":null,"big":null}})");
  // The page already holds what it uploaded, so JSON taken unchanged gives a null text. The mirror
  // still moves to version 4.
  EXPECT_EQ(call(ws("import", R"("version":4,"fileName":"big.json")"), "[1]"), kOk + R"({"text":null,"lines":null,"notice":null,"handle":null,"big":null}})");
  // Conversion fails, but the upload is kept as raw text at version 5. The copy that follows
  // proves it by putting the broken YAML on the clipboard.
  std::string answer = call(ws("import", R"("version":5,"fileName":"bad.yaml")"), "a: [1\n");
  EXPECT_TRUE(answer.starts_with(kOk + R"({"text":null,"lines":null,"notice":{"kind":"error")")) << answer;
  EXPECT_EQ(call(ws("copy", R"("version":5)")), kOk + R"({"copied":true}})");
  EXPECT_EQ(window.clipboard, "a: [1\n") << "the raw text stays the document";

  // Paste takes the clipboard's text; Copy of a blank text copies nothing.
  window.clipboard = " \n";
  // A blank clipboard text is still pasted and moves the mirror to version 6. The copy after it
  // reports `copied` false, since there is nothing but whitespace to copy.
  EXPECT_EQ(call(ws("paste", R"("version":6)")), kOk + R"({"text":"/__text/3","lines":null,"notice":null,"handle":null,"big":null}})");
  EXPECT_EQ(call(ws("copy", R"("version":6)")), kOk + R"({"copied":false}})");
  window.clipboard.reset();
  EXPECT_EQ(call(ws("paste", R"("version":7)")), R"({"id":1,"ok":false,"error":{"kind":"invalid_input","message":"The clipboard holds no text."}})");

  // Export: blank warns; otherwise the save dialog proposes the name and the file is written.
  EXPECT_EQ(call(ws("export", R"("version":6,"format":"YAML")")),
            kOk + R"({"path":null,"notice":{"kind":"warning","text":"No JSON content to export","autoFix":false,"durationMs":3000}}})");
  call(ws("set_text", R"("version":8)"), R"({"a":1})");
  // The path the user would pick is set before the call, because the fake dialog answers as soon
  // as it is shown.
  window.chosen = (folder / "out.yaml").string();
  EXPECT_EQ(call(ws("export", R"("version":8,"format":"YAML")")), kOk + R"({"path":")" + *window.chosen + R"(","notice":null}})");
  EXPECT_EQ(file_text(*window.chosen), "a: 1");
  // The part of the proposed name between the prefix and the extension is left unchecked.
  EXPECT_TRUE(window.default_name.starts_with("export-") && window.default_name.ends_with(".yaml")) << window.default_name;
  std::filesystem::remove_all(folder);
}

// A big text goes to the editor with the starts of its lines beside it, in UTF-16 units; one
// of Latin-1 letters goes as one byte per character, while the host's copy stays UTF-8.
TEST_F(Bridge, ABigOpenedTextComesWithItsLineIndex) {
  // Describes one line repeated to fill a file: its UTF-8 bytes, the bytes handed to the page, and
  // its length in UTF-16 units. In the first sample the emoji takes two units, which makes 12. The
  // second has no character above U+00FF, so it counts 11 and each character fits in one byte.
  struct sample {
    std::string line, handed_line;
    std::size_t units;
    bool single_byte;
  };
  const sample samples[] = {
      {"\"caf\xC3\xA9 \xF0\x9F\x98\x80\",\r\n", "\"caf\xC3\xA9 \xF0\x9F\x98\x80\",\r\n", 12, false},  // é and 😀
      {"\"caf\xC3\xA9 \xC2\xA0\",\r\n", "\"caf\xE9 \xA0\",\r\n", 11, true},                           // é and a no-break space
  };
  auto file = std::filesystem::temp_directory_path() / ("vellumtide-lines-" + std::to_string(::getpid()) + ".json");
  auto saved = file.string() + ".saved";
  call(R"({"id":1,"method":"workspace.start","params":{}})");
  int version = 0;
  for (const auto& [line, handed_line, units, single_byte] : samples) {
    std::string text, handed;
    // Whole lines are added until the threshold is reached, so the size divides evenly by the line
    // length and gives the exact number of lines below.
    while (text.size() < kIndexedTextBytes) {
      text += line;
      handed += handed_line;
    }
    std::ofstream(file, std::ios::binary) << text;
    const auto lines = text.size() / line.size();
    // Each opening uses two outbox paths, the text and then its line starts. `version` is captured
    // by reference and read after it is raised: version 1 gives paths 1 and 2, version 2 gives 3
    // and 4.
    const auto at = [&](int n) { return "/__text/" + std::to_string(version * 2 - 2 + n); };
    ++version;
    // The text ends with a line break, so the empty line after it counts too and the index has one
    // entry more than the lines written.
    EXPECT_EQ(call(ws("open_file", R"("version":)" + std::to_string(version) + R"(,"path":")" + file.string() + "\"")),
              kOk + R"({"text":")" + at(1) + R"(","lines":{"at":")" + at(2) + R"(","count":)" + std::to_string(lines + 1) +
                  R"(,"units":)" + std::to_string(lines * units) + R"(,"cr":0,"lf":0,"crlf":)" + std::to_string(lines) +
                  R"(,"basicAscii":false,"rtl":false,"separators":false,"singleByte":)" + (single_byte ? "true" : "false") +
                  R"(},"notice":null,"handle":null,"big":null}})");
    EXPECT_EQ(router.outbox().take(at(1)), handed);
    auto starts = router.outbox().take(at(2));
    ASSERT_TRUE(starts);
    ASSERT_EQ(starts->size(), (lines + 1) * sizeof(std::uint32_t));
    std::uint32_t third = 0;
    // The index is a plain array of 32-bit numbers inside a string. Copying the bytes out avoids
    // reading through a pointer that may not be aligned.
    std::memcpy(&third, starts->data() + 2 * sizeof third, sizeof third);
    // The third entry is where the third line begins, after two full lines: 24 units for the first
    // sample and 22 for the second.
    EXPECT_EQ(third, 2 * units);
    EXPECT_EQ(call(ws("save", R"("version":)" + std::to_string(version) + R"(,"path":")" + saved + "\"")), kOk + R"({"changedOnDisk":null,"cancelled":false}})");
    // Saving gives back the original UTF-8, even for the sample that went to the page as one byte
    // per character.
    EXPECT_EQ(file_text(saved), text);
  }
  std::filesystem::remove(file);
  std::filesystem::remove(saved);
}

// A huge text stays in the host: the page reads windows of its lines, finds in it and copies
// lines of it, and a save writes its bytes unchanged.
TEST_F(Bridge, AHugeOpenedTextIsReadByWindowsFoundInAndSavedUnchanged) {
  // Without the lowered threshold the text built here would not count as big, and the later
  // expectations would make no sense.
  ASSERT_TRUE(kSmallBigText);
  std::string text = "[\r\n";
  std::size_t records = 0;
  while (text.size() < big_text_bytes()) text += R"({"id":)" + std::to_string(records++) + R"(,"name":"Zo\u00eb \u00c9t\u00e9"},)" + "\r\n";
  text += R"({"name":"NEEDLE-\u00c9t\u00c9"}])";  // no final line break
  auto file = std::filesystem::temp_directory_path() / ("vellumtide-huge-" + std::to_string(::getpid()) + ".json");
  auto saved = file.string() + ".saved";
  std::ofstream(file, std::ios::binary) << text;
  call(R"({"id":1,"method":"workspace.start","params":{}})");
  // The opening bracket's line, the records and the last line without a break make `records + 2`
  // lines, numbered from 0 to `records + 1`.
  const std::string lines = std::to_string(records + 2);
  EXPECT_EQ(call(ws("open_file", R"("version":1,"path":")" + file.string() + "\"")),
            kOk + R"({"text":null,"lines":null,"notice":null,"handle":null,"big":{"id":1,"bytes":)" + std::to_string(text.size()) +
                R"(,"lineCount":)" + lines + "}}}");
  // These methods name a text or a search by its own id and take no workspace, so they need a
  // different envelope from `ws`.
  auto big = [&](const std::string& method, const std::string& params) {
    return call(R"({"id":1,"method":"bigtext.)" + method + R"(","params":{)" + params + "}}");
  };
  EXPECT_EQ(big("window", R"("text":1,"first":0,"count":2,"column":0,"width":100)"),
            kOk + R"({"lineCount":)" + lines + R"(,"bytes":)" + std::to_string(text.size()) +
                R"(,"lines":[{"line":0,"text":"[","from":0,"to":1,"length":1},{"line":1,"text":"{\"id\":0,\"name\":\"Zo\\u00eb \\u00c9t\\u00e9\"},","from":0,"to":41,"length":41}]}})");
  // Five lines are asked for from the last one on, and the reply holds just the one that exists.
  // Column 9 lies right after {"name":" and a width of 6 cuts out NEEDLE, while `length` still
  // reports the full 32 characters.
  EXPECT_EQ(big("window", R"("text":1,"first":)" + std::to_string(records + 1) + R"(,"count":5,"column":9,"width":6)"),
            kOk + R"({"lineCount":)" + lines + R"(,"bytes":)" + std::to_string(text.size()) +
                R"(,"lines":[{"line":)" + std::to_string(records + 1) + R"(,"text":"NEEDLE","from":9,"to":15,"length":32}]}})");

  // The count runs while the page goes on working, so starting it returns a search number at once
  // and the progress is asked for separately.
  EXPECT_EQ(big("find_start", R"("text":1,"query":"needle","matchCase":false)"), kOk + R"({"search":1}})");
  std::string progress;
  // Polls up to 300 times with a pause of 10 ms, about three seconds plus the calls. If the search
  // is still running then, the comparison below fails with its last progress.
  for (int i = 0; i < 300 && progress.find(R"("done":true)") == std::string::npos; ++i) {
    progress = big("find_progress", R"("search":1)");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(progress, kOk + R"({"scanned":)" + std::to_string(text.size()) + R"(,"total":)" + std::to_string(text.size()) +
                          R"(,"count":1,"done":true}})");
  const std::string found = kOk + R"({"match":{"line":)" + std::to_string(records + 1) + R"(,"column":9,"length":6}}})";
  // The lower-case query matches NEEDLE because case is ignored. There is a single match, so
  // searching backwards from the very start must wrap to the same place.
  EXPECT_EQ(big("find_next", R"("search":1,"line":0,"column":0,"backwards":false)"), found);
  EXPECT_EQ(big("find_next", R"("search":1,"line":0,"column":0,"backwards":true)"), found) << "round the start";
  // Cancelling also ends the search's life: its number is unknown afterwards, and asking for the
  // next match is an error.
  EXPECT_EQ(big("find_cancel", R"("search":1)"), kOk + "null}");
  EXPECT_TRUE(big("find_next", R"("search":1,"line":0,"column":0,"backwards":false)").find("No such search") != std::string::npos);

  EXPECT_EQ(big("copy", R"("text":1,"first":0,"last":1,"confirmed":false)"), kOk + R"({"bytes":44,"copied":true}})");
  EXPECT_EQ(window.clipboard, text.substr(0, 44)) << "from the first line's start to the last line's end";

  EXPECT_EQ(call(ws("save", R"("version":1,"path":")" + saved + "\"")), kOk + R"({"changedOnDisk":null,"cancelled":false}})");
  // Compared as a plain condition, because EXPECT_EQ would print both texts of several megabytes
  // on a mismatch.
  EXPECT_TRUE(file_text(saved) == text);
  EXPECT_EQ(call(ws("write_progress", "")), kOk + "null}") << "no write is under way once the save answered";

  // Export streams from the page's parse (its handle) to the file: the whole export's bytes.
  auto parsed = call(ws("parse", R"("id":7,"version":1)"));
  ASSERT_TRUE(parsed.starts_with(kOk + R"({"id":7,"data":)")) << parsed.substr(0, 200);
  // Cuts the handle out right behind "data": and takes one character, which holds as long as the
  // handle has a single digit.
  const std::string handle = parsed.substr(kOk.size() + std::string(R"({"id":7,"data":)").size(), 1);
  // The export goes over the file saved above, whose contents have already been checked.
  window.chosen = saved;
  EXPECT_EQ(call(ws("export", R"("version":1,"format":"CSV","handle":)" + handle)),
            kOk + R"({"path":")" + saved + R"(","notice":null}})");
  // The file must equal what the in-memory export makes of the full text, so writing it in pieces
  // may neither lose nor repeat a part.
  EXPECT_TRUE(file_text(saved) == *vellumtide::workspace::convert::export_text(vellumtide::workspace::convert::export_format::csv, text));

  // A text the host makes over the rule goes to the big-text view too, not to the editor.
  auto beautified = call(ws("transform", R"("action":"beautify","base":1,"version":2)"));
  EXPECT_TRUE(beautified.starts_with(kOk + R"({"text":null,"lines":null,"notice":)")) << beautified.substr(0, 200);
  // Big texts get a new number with each one made: 1 for the opened file, 2 here, then 3 for the
  // paste and 4 for the reopening.
  EXPECT_NE(beautified.find(R"("big":{"id":2,)"), std::string::npos) << beautified.substr(0, 300);
  window.clipboard = text;
  EXPECT_EQ(call(ws("paste", R"("version":3)")),
            kOk + R"({"text":null,"lines":null,"notice":null,"handle":null,"big":{"id":3,"bytes":)" + std::to_string(text.size()) +
                R"(,"lineCount":)" + lines + "}}}");
  // So does the workspace's own text handed to a viewer page that opens again.
  EXPECT_EQ(call(ws("reopen", R"("version":4)")),
            kOk + R"({"text":null,"lines":null,"notice":null,"handle":null,"big":{"id":4,"bytes":)" + std::to_string(text.size()) +
                R"(,"lineCount":)" + lines + "}}}");
  // A release concerns the one text named. Reading from it afterwards is refused, like a number
  // that was never given out.
  EXPECT_EQ(big("release", R"("text":1)"), kOk + "null}");
  EXPECT_TRUE(big("window", R"("text":1,"first":0,"count":1,"column":0,"width":4)").find("No such big text") != std::string::npos);
  std::filesystem::remove(file);
  std::filesystem::remove(saved);
}

// An opened file is parsed before the page asks; the page's parse gets that parse only for
// the text it was made of, never after an edit.
TEST_F(Bridge, AParseAfterOpeningIsOfTheTextAsItStandsThen) {
  auto file = std::filesystem::temp_directory_path() / ("vellumtide-early-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file, std::ios::binary) << "[1]";
  call(R"({"id":1,"method":"workspace.start","params":{}})");
  auto open = [&](int version) { return call(ws("open_file", R"("version":)" + std::to_string(version) + R"(,"path":")" + file.string() + "\"")); };
  // Asks for a parse, cuts the document handle from between "data": (seven characters) and the
  // next comma, and returns that document written as compact JSON. This shows which text the parse
  // was made from.
  auto parsed_text = [&](int id, int version) {
    std::string answer = call(ws("parse", R"("id":)" + std::to_string(id) + R"(,"version":)" + std::to_string(version)));
    auto handle = answer.substr(answer.find("\"data\":") + 7);
    handle = handle.substr(0, handle.find(','));
    return call(R"({"id":1,"method":"engine.write_text","params":{"handle":)" + handle + "}}");
  };

  EXPECT_TRUE(open(1).starts_with(kOk));
  // Inserting "0," after the bracket turns [1] into [0,1]. If the parse made at opening were
  // reused here, the check below would show [1].
  EXPECT_EQ(call(ws("edit", R"("base":1,"version":2,"changes":[{"offset":1,"removed":0,"text":"0,"}])")), kOk + R"({"accepted":true}})");
  EXPECT_EQ(parsed_text(1, 2), kOk + R"("[0,1]"})");

  EXPECT_TRUE(open(3).starts_with(kOk));
  EXPECT_EQ(parsed_text(2, 3), kOk + R"("[1]"})");
  EXPECT_EQ(parsed_text(3, 3), kOk + R"("[1]"})") << "asked again, it parses again";
  std::filesystem::remove(file);
}

TEST_F(Bridge, TheBackgroundCheckWarnsOncePerReasonOnTheMirror) {
  call(R"({"id":1,"method":"workspace.start","params":{}})");
  int version = 0;
  // Each check first gives the workspace a new text at a new version. The warnings already shown
  // belong to the workspace, so the order of the calls below matters.
  auto check = [&](const std::string& text) {
    ++version;
    call(ws("set_text", R"("version":)" + std::to_string(version)), text);
    return call(ws("check", R"("version":)" + std::to_string(version)));
  };
  EXPECT_TRUE(check("[1,").starts_with(kOk + R"({"kind":"warning","text":"Invalid JSON! )"));
  // Still invalid, but it comes straight after a warning and stays silent. The valid text that
  // follows clears this, so the same "[1," warns again.
  EXPECT_EQ(check("[1,,"), kOk + "null}");
  EXPECT_EQ(check("[1]"), kOk + "null}");
  EXPECT_TRUE(check("[1,").starts_with(kOk + R"({"kind":"warning")"));
  EXPECT_EQ(check("  \n"), kOk + "null}") << "a blank text is not checked";
}

// The text tools: each answer as the page receives it, failures as {error} with the text the
// page shows.
TEST_F(Bridge, TheTextToolsAnswerWhatTheirPagesShow) {
  call(R"({"id":1,"method":"workspace.start","params":{}})");
  call(ws("set_text", R"("version":1)"), R"({"user":{"id":2.0}})");
  // This parse creates document 1, which the type generator's rows refer to. Its 2.0 is a whole
  // number and therefore becomes an `int` in Go.
  call(ws("parse", R"("id":1,"version":1)"));
  const std::string jwt_header = "eyJhbGciOiJub25lIn0";  // {"alg":"none"}
  const std::string jwt_payload = "eyJleHAiOjF9";      // {"exp":1}
  struct tool_case {
    std::string envelope;
    std::string body;
    std::string reply;
  };
  // The euro sign is outside Latin-1, so plain base64 refuses it. The long token has 32 × 1024 + 1
  // = 32769 characters, one over the limit. A leading "Bearer " is dropped before decoding, and an
  // expiry of 1 means one second after the epoch, hence expired. A blank token is a null result,
  // not an error. The row with )" in its message needs the raw string delimiter `j`.
  const std::vector<tool_case> cases = {
      {R"({"id":3,"method":"tools.generate_types","params":{"handle":1,"language":"go","name":"Root"}})", "",
       R"({"id":3,"ok":true,"result":"package main\n\ntype User struct {\n\tId int `json:\"id\"`\n}\n\ntype Root struct {\n\tUser User `json:\"user\"`\n}\n"})"},
      {R"({"id":4,"method":"tools.generate_types","params":{"handle":1,"language":"cobol","name":"Root"}})", "",
       R"({"id":4,"ok":false,"error":{"kind":"invalid_input","message":"Unknown language `cobol`."}})"},
      {R"({"id":5,"method":"tools.generate_types","params":{"handle":9,"language":"go","name":"Root"}})", "",
       R"({"id":5,"ok":false,"error":{"kind":"unknown_handle","message":"Unknown document handle."}})"},
      {R"({"id":6,"method":"tools.encode","params":{"scheme":"base64url"}})", "Hello",
       R"({"id":6,"ok":true,"result":"SGVsbG8"})"},
      {R"({"id":7,"method":"tools.encode","params":{"scheme":"base64"}})", "\xE2\x82\xAC",
       R"j({"id":7,"ok":false,"error":{"kind":"invalid_input","message":"Error encoding: The text contains characters outside the Latin-1 range (above U+00FF)"}})j"},
      {R"({"id":8,"method":"tools.decode","params":{"scheme":"morse"}})", "... --- ... / #",
       R"({"id":8,"ok":true,"result":"SOS #"})"},
      {R"({"id":9,"method":"tools.decode_jwt","params":{}})", " \n ", R"({"id":9,"ok":true,"result":null})"},
      {R"({"id":10,"method":"tools.decode_jwt","params":{}})", "a.b",
       R"({"id":10,"ok":false,"error":{"kind":"invalid_input","message":"Invalid JWT: expected header.payload.signature"}})"},
      {R"({"id":11,"method":"tools.decode_jwt","params":{}})", std::string(32769, 'a'),
       R"({"id":11,"ok":false,"error":{"kind":"limit","message":"Token is too large. Max paste size is 32 KB."}})"},
      {R"({"id":12,"method":"tools.decode_jwt","params":{}})", "Bearer " + jwt_header + "." + jwt_payload + ".sig",
       R"({"id":12,"ok":true,"result":{"headerJson":"{\n  \"alg\": \"none\"\n}","payloadJson":"{\n  \"exp\": 1\n}",)"
       R"("signature":"sig","claims":{"exp":{"unix":1,"iso":"1970-01-01T00:00:01.000Z","status":"expired"}}}})"},
  };
  for (const tool_case& c : cases) EXPECT_EQ(call(c.envelope, c.body), c.reply) << c.envelope;
  EXPECT_TRUE(call(R"({"id":13,"method":"tools.choices","params":{}})").starts_with(
      R"({"id":13,"ok":true,"result":{"languages":[{"id":"typescript","label":"TypeScript"},)"));
}

// A call on a tool page's session: `params` without braces.
std::string tool(const std::string& method, int session, const std::string& params) {
  // Unlike `ws`, this always puts a comma after the session, so `params` must not be empty.
  return R"({"id":1,"method":"tools.)" + method + R"(","params":{"session":)" + std::to_string(session) + "," + params + "}}";
}

// The diff and schema pages' actions name a session, a side and a version, and work on the
// host's copies: each is sent a decoy text, as the body and as a parameter, which must
// change nothing. A text they make goes to the page through the outbox, once; one asked of
// a version the host no longer holds is refused out of step.
TEST_F(Bridge, ToolPageActionsWorkOnTheHostsCopiesAndTakeNoText) {
  auto folder = std::filesystem::temp_directory_path() / ("vellumtide-tools-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string decoy = R"(["decoy"])";
  const std::string with_decoy = R"(,"text":"[\"decoy\"]")";
  // The answer's result, and the text it handed over (or "none").
  auto act = [&](const std::string& method, int session, const std::string& params) {
    const std::string reply = call(tool(method, session, params + with_decoy), decoy);
    auto parsed = vellumtide::json::parse(reply);
    EXPECT_TRUE(parsed) << reply;
    const auto* result = parsed ? parsed->root().find("result") : nullptr;
    const auto* at = result != nullptr && result->is_object() ? result->find("text") : nullptr;
    std::string handed = at != nullptr && at->is_string() ? router.outbox().take(at->as_string()).value_or("taken") : "none";
    return std::pair{reply, handed};
  };

  // Sessions are numbered across the tools, so the diff page gets 1 and the schema page 2. Sending
  // a session's first texts below also sets the versions that the actions refer to.
  EXPECT_EQ(call(R"({"id":1,"method":"tools.open_session","params":{"tool":"diff"}})"), kOk + R"({"session":1}})");
  EXPECT_EQ(call(R"({"id":1,"method":"tools.open_session","params":{"tool":"schema"}})"), kOk + R"({"session":2}})");
  call(tool("diff", 1, R"("side":"left","version":1)"), R"({"b":[1,2]})");
  call(tool("diff", 1, R"("side":"right","version":1)"), R"({"b":[1]})");

  // Format: the side's value written indented becomes its text at the reserved version.
  auto [reply, handed] = act("format", 1, R"("side":"left","base":1,"version":2,"answer":true)");
  EXPECT_TRUE(reply.starts_with(kOk + R"({"text":"/__text/)")) << reply;
  EXPECT_NE(reply.find(R"("lines":null,"notice":null,"answer":{"left":{"blank":false,"valid":true})"), std::string::npos) << reply;
  EXPECT_NE(reply.find(R"("differences":{"count":1,)"), std::string::npos) << reply;
  EXPECT_EQ(handed, "{\n  \"b\": [\n    1,\n    2\n  ]\n}");
  EXPECT_EQ(act("format", 1, R"("side":"left","base":1,"version":3)").first, kOutOfStep) << "a stale version is refused";
  EXPECT_TRUE(call(tool("locate", 1, R"("side":"left","version":2,"path":"b[1]")")).starts_with(kOk + R"({"from":)"))
      << "the formatted text is the host's at the new version";

  // Swap: the page swaps its editors; the host swaps its copies.
  std::tie(reply, handed) = act("swap", 1, R"("left":{"base":2,"version":4},"right":{"base":1,"version":5},"answer":true)");
  EXPECT_NE(reply.find(R"("items":[{"path":"b[1]","type":"added","value":"2"}])"), std::string::npos) << reply;
  EXPECT_EQ(handed, "none");
  // The left side has moved on to 4, so naming 2 refuses the swap, although the right side's 5 is
  // correct.
  EXPECT_EQ(act("swap", 1, R"("left":{"base":2,"version":6},"right":{"base":5,"version":7})").first, kOutOfStep);

  // Export writes from the copy: JSON indented, TXT as it is.
  window.chosen = (folder / "left.json").string();
  // The left side now holds the compact {"b":[1]}, and the JSON export still writes it indented.
  // The TXT export below writes the right side's characters as they stand, which are the ones the
  // format action produced.
  EXPECT_EQ(act("export", 1, R"("side":"left","version":4,"kind":"json")").first, kOk + R"({"path":")" + *window.chosen + R"("}})");
  EXPECT_EQ(window.default_name, "left-json.json");
  EXPECT_EQ(file_text(*window.chosen), "{\n  \"b\": [\n    1\n  ]\n}");
  window.chosen = (folder / "right.txt").string();
  act("export", 1, R"("side":"right","version":5,"kind":"txt")");
  EXPECT_EQ(file_text(*window.chosen), "{\n  \"b\": [\n    1,\n    2\n  ]\n}");
  EXPECT_EQ(act("export", 1, R"("side":"left","version":2,"kind":"txt")").first, kOutOfStep);

  // Import: the file the page read is the one text that travels to the host; a converted
  // one comes back, one taken as it is stays the page's.
  reply = call(tool("import", 1, R"("side":"left","version":6,"fileName":"a.yaml","mediaType":"","convert":true)"), "a: 1\n");
  EXPECT_TRUE(reply.starts_with(kOk + R"({"text":"/__text/)")) << reply;
  EXPECT_NE(reply.find(R"("notice":{"kind":"success")"), std::string::npos) << reply;
  // The path starts 9 characters into the result, behind {"text":" and runs to the next quote.
  EXPECT_EQ(router.outbox().take(reply.substr(kOk.size() + 9, reply.find('"', kOk.size() + 9) - kOk.size() - 9)), "{\n  \"a\": 1\n}");
  // Versions belong to a side, so both sides can use 6. The left is now {"a":1} and the right [1],
  // and the comparison in the reply reports one difference.
  reply = call(tool("import", 1, R"("side":"right","version":6,"fileName":"b.json","convert":true,"answer":true)"), "[1]");
  EXPECT_TRUE(reply.starts_with(kOk + R"({"text":null,"lines":null,"notice":null,"answer":{)")) << reply;
  EXPECT_NE(reply.find(R"("differences":{"count":1,)"), std::string::npos) << "compared with the imported texts: " << reply;

  // The schema page: Generate Schema reads the data at its version, Mock the schema at its.
  call(tool("schema_check", 2, R"("side":"data","version":1)"), R"({"name":"x"})");
  // Data and schema have versions of their own: the data is read at `dataVersion`, and the
  // generated schema is stored at `version`.
  std::tie(reply, handed) = act("schema_generate", 2, R"("dataVersion":1,"version":1)");
  EXPECT_EQ(handed, "{\n  \"type\": \"object\",\n  \"properties\": {\n    \"name\": {\n      \"type\": \"string\"\n    }\n  },\n  \"required\": [\n    \"name\"\n  ]\n}");
  EXPECT_EQ(act("schema_generate", 2, R"("dataVersion":9,"version":2)").first, kOutOfStep);
  // Mocking reads the schema stored a moment ago at version 1. The seed is given, but just the
  // shape of the first row is checked, not its values.
  std::tie(reply, handed) = act("schema_mock", 2, R"("version":1,"profile":"users","rows":1,"seed":42)");
  EXPECT_TRUE(handed.starts_with("[\n  {\n    \"name\": ")) << handed;
  // The loaded schema replaces the generated one at version 2, and the reply validates the data
  // {"name":"x"} against it. Version 1 is gone after this, so the next mock that names it is
  // refused.
  std::tie(reply, handed) = act("schema_load", 2, R"("name":"REST API User","version":2,"answer":true)");
  EXPECT_TRUE(handed.starts_with("{\n  \"type\": \"object\"")) << handed;
  EXPECT_NE(reply.find(R"("validation":{"valid":false)"), std::string::npos) << "validated against the loaded schema: " << reply;
  EXPECT_EQ(act("schema_mock", 2, R"("version":1,"rows":1)").first, kOutOfStep) << "the schema moved on to the library's";
  EXPECT_EQ(act("format", 9, R"("side":"data","base":1,"version":2)").first, R"({"id":1,"ok":false,"error":{"kind":"unknown_handle","message":"Unknown tool session."}})");
  std::filesystem::remove_all(folder);
}

TEST_F(Bridge, AManualOpensByItsReferencesNameOnlyAtTheReferencesOwnAddress) {
  using vellumtide::query::jq_syntax_reference;
  using vellumtide::query::jsonpath_syntax_reference;
  struct manual_case {
    std::string params;
    std::string reply;
    std::vector<std::string> launched;
  };
  // The name is looked up and the address comes from the reference itself. The second row sends an
  // address as well, which is ignored; the third passes an address as the name; the last has no
  // name, which is treated as an empty one.
  const std::vector<manual_case> cases = {
      {R"({"name":"jq"})", R"({"id":1,"ok":true,"result":null})", {std::string(jq_syntax_reference().manual_url)}},
      // An address beside the name is not the page's to give.
      {R"({"name":"jsonpath","url":"https://elsewhere.example/"})", R"({"id":1,"ok":true,"result":null})",
       {std::string(jsonpath_syntax_reference().manual_url)}},
      {R"({"name":"https://elsewhere.example/"})",
       R"({"id":1,"ok":false,"error":{"kind":"invalid_input","message":"Unknown syntax reference `https://elsewhere.example/`."}})", {}},
      {R"({"url":"https://elsewhere.example/"})", R"({"id":1,"ok":false,"error":{"kind":"invalid_input","message":"Unknown syntax reference ``."}})", {}},
  };
  for (const manual_case& c : cases) {
    // The list grows with each launch, so it is emptied first. For the refused rows it must stay
    // empty: nothing may reach the browser.
    launched.clear();
    EXPECT_EQ(call(R"({"id":1,"method":"query.open_manual","params":)" + c.params + "}"), c.reply) << c.params;
    EXPECT_EQ(launched, c.launched) << c.params;
  }
  // The launcher's own words go to the log; the page gets the address to copy.
  launch_failure = "no handler for web addresses";
  // The reply must contain the manual's address and none of the text in `launch_failure`.
  EXPECT_EQ(call(R"({"id":2,"method":"query.open_manual","params":{"name":"jq"}})"),
            R"({"id":2,"ok":false,"error":{"kind":"unsupported","message":"No web browser could be opened. Copy this address into your browser:\n)" +
                std::string(jq_syntax_reference().manual_url) + R"("}})");
}

}  // namespace

namespace {

// A file another program changed or deleted since the workspace opened or saved it is not
// overwritten without the user's word.
TEST_F(Bridge, SavingAFileChangedOnDiskAsksFirst) {
  char pattern[] = "/tmp/vellumtide-changed-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const std::string file = folder + "/data.json";
  std::ofstream(file) << "[1]";
  call(R"({"id":1,"method":"workspace.start","params":{}})");
  ASSERT_TRUE(call(ws("open_file", R"("version":1,"path":")" + file + "\"")).starts_with(kOk));
  const std::string save = R"("version":1,"path":")" + file + "\"";
  const std::string saved = kOk + R"({"changedOnDisk":null,"cancelled":false}})";
  // Opening the file recorded its state, and this save records it anew. The checks further down
  // compare against the latest such record.
  EXPECT_EQ(call(ws("save", save)), saved) << "unchanged since it was opened";

  // The pause sets the other program's write apart in time from the save before it. The new
  // content also differs in length, 6 bytes against 3.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ofstream(file) << "[2, 3]";  // another program writes it
  // The refusal is a successful reply that says what happened to the file. Nothing is written
  // until the page repeats the call with `overwrite`, which it would do after asking the user.
  EXPECT_EQ(call(ws("save", save)), kOk + R"({"changedOnDisk":"changed","cancelled":false}})");
  EXPECT_EQ(file_text(file), "[2, 3]");
  EXPECT_EQ(call(ws("save", save + R"(,"overwrite":true)")), saved);
  EXPECT_EQ(file_text(file), "[1]");
  EXPECT_EQ(call(ws("save", save)), saved) << "saved: the file as it is now is the workspace's";

  std::filesystem::remove(file);
  // A missing file is reported in the same way and is not quietly created again.
  EXPECT_EQ(call(ws("save", save)), kOk + R"({"changedOnDisk":"vanished","cancelled":false}})");
  EXPECT_FALSE(std::filesystem::exists(file));
  const std::string elsewhere = R"("version":1,"path":")" + folder + "/other.json\"";
  EXPECT_EQ(call(ws("save", elsewhere)), saved) << "another path is the user's choice";
  std::filesystem::remove_all(folder);

  window.changed_file_answer = changed_file_choice::save_as;
  // The dialog is a call of its own: the page first learns from the save that the file changed,
  // then asks through this and gets the user's choice back as a word.
  EXPECT_EQ(call(R"({"id":1,"method":"dialog.changed_on_disk","params":{"path":"/tmp/a.json","vanished":true}})"),
            kOk + R"("saveAs"})");
  EXPECT_EQ(window.asked_about, "/tmp/a.json (vanished)");
}

}  // namespace

namespace {

// A crashed page's workspaces outlive it: the page loaded in its place takes the viewer's
// (the journaled one) over, once, and gets its text as a reopened one; a page that simply
// goes takes its workspaces along.
TEST_F(Bridge, ACrashedPagesWorkspaceIsTakenOverByTheNextPageOnce) {
  char pattern[] = "/tmp/vellumtide-crash-XXXXXX";
  const std::string folder = mkdtemp(pattern);
  const std::string file = folder + "/data.json";
  std::ofstream(file) << "[1]";
  // This one is started without `journaled` and becomes workspace 1. It must not outlive the
  // crash, which the end of the test checks.
  call(R"({"id":1,"method":"workspace.start","params":{}})");  // a passing one
  ASSERT_EQ(call(R"({"id":1,"method":"workspace.start","params":{"journaled":true}})"), kOk + R"({"workspace":2}})");
  // Like `ws`, but for workspace 2, the journaled one.
  auto viewer = [](const std::string& method, const std::string& params) {
    return R"({"id":1,"method":"workspace.)" + method + R"(","params":{"workspace":2,)" + params + "}}";
  };
  ASSERT_TRUE(call(viewer("open_file", R"("version":1,"path":")" + file + "\"")).starts_with(kOk));
  // Inserting ", 2" at offset 2 turns [1] into [1, 2]. The file on disk still says [1], so the
  // text recovered below can only come from the host's copy.
  call(viewer("edit", R"("base":1,"version":2,"changes":[{"offset":2,"removed":0,"text":", 2"}])"));

  // The crash has to be reported before the page change; that is what makes the host keep the
  // workspace for the next page. The end of the test changes pages without a crash, and nothing is
  // left to recover.
  router.page_crashed();
  router.page_changed();  // the reloaded page's document
  const std::string recover = R"({"id":1,"method":"workspace.recover","params":{}})";
  EXPECT_EQ(call(recover), kOk + R"({"workspace":2,"filePath":")" + file + "\"}}");
  EXPECT_EQ(call(recover), kOk + "null}") << "taken once";
  // The new page numbers its versions from the start again, so the reopened text becomes version 1
  // although the mirror had reached 2. The edit based on 1 below is accepted for that reason.
  auto answer = call(viewer("reopen", R"("version":1)"));
  ASSERT_TRUE(answer.starts_with(kOk + R"({"text":"/__text/)")) << answer;
  auto at = answer.substr(answer.find("/__text/"));
  EXPECT_EQ(router.outbox().take(at.substr(0, at.find('"'))), "[1, 2]");
  EXPECT_TRUE(call(viewer("edit", R"("base":1,"version":3,"changes":[{"offset":0,"removed":0,"text":" "}])")).starts_with(kOk + R"({"accepted":true)"))
      << "the reopened text is the mirror's at the page's version";
  EXPECT_FALSE(call(R"({"id":1,"method":"workspace.check","params":{"workspace":1,"version":0}})").starts_with(kOk))
      << "the passing workspace went";

  router.page_changed();
  router.page_changed();
  EXPECT_EQ(call(recover), kOk + "null}") << "a page that goes takes its workspaces along";
  std::filesystem::remove_all(folder);
}

// The page tells failures apart by their kind: the engine's kinds pass through as the engine
// named them, and the bridge names its own.
TEST_F(Bridge, EveryFailureReachesThePageWithItsKind) {
  call(R"({"id":1,"method":"workspace.start","params":{}})");
  call(ws("set_text", R"("version":1)"), "[1]");
  // The rows below use document 1 and a workspace at version 1, so the test stops here if the
  // parse did not give them.
  ASSERT_TRUE(call(ws("parse", R"("id":1,"version":1)")).starts_with(kOk + R"({"id":1,"data":1,)"));
  struct failing_call {
    std::string envelope;
    std::string body;
    std::string kind;
  };
  // The token of 33 × 1024 characters is over the 32 KB limit. The parse names version 7 while the
  // workspace holds 1, and the handles numbered 99 were never given out.
  const std::vector<failing_call> cases{
      {R"({"id":1,"method":"query.jsonpath","params":{"handle":1,"query":"$[?(@.age >)]"}})", "", "syntax"},
      {R"({"id":1,"method":"tools.decode_jwt","params":{}})", std::string(33 * 1024, 'a'), "limit"},
      {R"({"id":1,"method":"listen","params":{}})", "", "invalid_input"},
      {R"({"id":1,"method":"engine.nope","params":{}})", "", "unsupported"},
      {ws("parse", R"("id":2,"version":7)"), "", "out_of_step"},
      {R"({"id":1,"method":"engine.write_text","params":{"handle":99}})", "", "unknown_handle"},
      {R"({"id":1,"method":"tree.window","params":{"tree":99,"start":0,"count":1,"selected":""}})", "", "unknown_handle"},
  };
  for (const auto& c : cases) {
    auto reply = vellumtide::json::parse(call(c.envelope, c.body));
    // The three assertions guard the pointers used after them, so a reply of the wrong shape ends
    // the test with its envelope shown instead of crashing.
    ASSERT_TRUE(reply) << c.envelope;
    const auto* error = reply->root().find("error");
    ASSERT_NE(error, nullptr) << c.envelope;
    ASSERT_TRUE(error->is_object()) << c.envelope;
    EXPECT_EQ(error->find("kind")->as_string(), c.kind) << c.envelope;
    EXPECT_FALSE(error->find("message")->as_string().empty()) << c.envelope;
  }
  // Running out of memory keeps the engine's own kind; an answer the page cannot hold is the
  // bridge's (the web view answers it in place of the real one).
  EXPECT_EQ(envelope_text({}, bridge_reply::failure(vellumtide::out_of_memory())),
            R"({"id":null,"ok":false,"error":{"kind":"out_of_memory","message":")" + vellumtide::out_of_memory().message + "\"}}");
  EXPECT_EQ(envelope_text({}, bridge_reply::failure(failure_kind::too_large, kAnswerTooLargeMessage)),
            R"({"id":null,"ok":false,"error":{"kind":"too_large","message":"The answer is too large for the page to hold."}})");
}

// The page draws its import choosers, limits, ranges, cut and export menu from this one answer,
// so it must carry the engine's own constants, and the Rows field's range rather than the
// generator's wider clamp.
TEST_F(Bridge, TheRulesAnswerCarriesTheEnginesConstants) {
  namespace convert = vellumtide::workspace::convert;
  auto reply = vellumtide::json::parse(call(R"({"id":1,"method":"workspace.rules","params":{}})"));
  ASSERT_TRUE(reply);
  const auto* rules = reply->root().find("result");
  ASSERT_NE(rules, nullptr);
  // Looks up a number in a group, or at the top level when `group` is empty. A missing entry gives
  // -1, which none of the expected values equals, so it shows up as a failed comparison and not as
  // a null dereference.
  const auto number = [&](std::string_view group, std::string_view name) {
    const auto* in = group.empty() ? rules : rules->find(group);
    const auto* found = in == nullptr ? nullptr : in->find(name);
    return found == nullptr ? -1.0 : found->as_number();
  };
  const auto* import = rules->find("import");
  ASSERT_NE(import, nullptr);
  EXPECT_EQ(import->find("accept")->as_string(), convert::kImportAccept);
  EXPECT_EQ(import->find("schemaAccept")->as_string(), convert::kSchemaImportAccept);
  EXPECT_EQ(number("import", "ceilingBytes"), double(convert::kImportCeilingBytes));
  EXPECT_EQ(number("import", "largeFileBytes"), double(convert::kLargeImportBytes));
  // {size} is sent to the page as it stands, a place for the actual file's size.
  EXPECT_EQ(import->find("tooLargeMessage")->as_string(), "File is too large. The limit is 200 MB; this file is {size} MB.");

  const std::tuple<std::string_view, std::string_view, std::size_t> ranges[] = {
      {"graphDepth", "min", vellumtide::graph::kMinDepthLimit},
      {"graphDepth", "max", vellumtide::graph::kMaxDepthLimit},
      {"graphDepth", "initial", vellumtide::graph::kDefaultDepthLimit},
      {"mockRows", "min", vellumtide::tools::schema::kMinMockRows},
      {"mockRows", "max", vellumtide::tools::schema::kMaxMockRowsField},
      {"mockRows", "initial", vellumtide::tools::schema::kDefaultMockRows},
      {"", "tableClampLength", vellumtide::views::table::kClampLength},
  };
  for (const auto& [group, name, expected] : ranges) EXPECT_EQ(number(group, name), double(expected)) << group << "." << name;
  // The loop above compares with the constant, so it would follow if the constant changed. This
  // line fixes the number itself.
  EXPECT_EQ(number("mockRows", "max"), 100) << "the Rows field holds 1..100, whatever the generator allows";

  const auto formats = rules->find("exportFormats")->items();
  // The sizes must agree before the loop indexes both lists side by side. The order is checked
  // too, since entry `i` of the answer must match entry `i` of the engine's list.
  ASSERT_EQ(formats.size(), convert::export_formats().size());
  for (std::size_t i = 0; i < formats.size(); ++i) {
    EXPECT_EQ(formats[i].find("name")->as_string(), convert::export_formats()[i].menu_entry);
    EXPECT_EQ(formats[i].find("extension")->as_string(), convert::export_formats()[i].extension);
  }
}

}  // namespace
