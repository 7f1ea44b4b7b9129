/*
 * Feeds texts to the strict parser and mostly judges the result by writing it out compactly, so a
 * mismatch can come from the parser or the writer. Tables cover member order, errors, strings and
 * numbers; larger built texts cover depth, big arrays and the lifetime of shared storage. The last
 * tests pass in a watch, through which a second thread reads the parse's progress or cancels it
 * while it runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/builder.h"
#include "engine/json/parse.h"
#include "engine/json/write.h"

using namespace vellumtide;
using json::layout;

namespace {

// A failed parse comes back as its message after "error: ", so a table can list an expected
// failure beside ordinary outputs, and an unexpected one shows its reason in the mismatch.
std::string compact(std::string_view text) {
  auto doc = json::parse(text);
  if (!doc) return "error: " + doc.error().message;
  return json::write(doc->root(), layout::compact);
}

}  // namespace

// Index names come first in numeric order, the others in order of first appearance. A repeated
// name keeps its place and takes the last value: "10": 1, "9": 2, "10": 3 gives 9 with 2, then 10
// with 3.
TEST(Parse, MemberOrderPutsArrayIndexNamesFirstAndMergesDuplicates) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {R"({"b": 1, "2": 2, "1": 3, "a": 4})", R"({"1":3,"2":2,"b":1,"a":4})"},
      {R"({"a": 1, "a": 2})", R"({"a":2})"},
      {R"({"x": 1, "y": 2, "x": 3})", R"({"x":3,"y":2})"},
      // Only canonical decimals up to 4294967294 are indices.
      {R"({"01": 1, "4294967295": 2, "4294967294": 3, "-1": 4, "0": 5, "1.0": 6})",
       R"({"0":5,"4294967294":3,"01":1,"4294967295":2,"-1":4,"1.0":6})"},
      {R"({"10": 1, "9": 2, "10": 3})", R"({"9":2,"10":3})"},
      {R"({"": 1, "": 2})", R"({"":2})"},
  };
  for (const auto& c : cases) EXPECT_EQ(compact(c.text), c.expected) << c.text;
}

TEST(Parse, DuplicatesInLargeObjectsKeepFirstPositionAndLastValue) {
  std::string text = "{";
  for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // The loop leaves a comma after k39, so these repeats complete the object. They must replace the
  // values of k3 and k0 without moving them or raising the count past 40.
  text += R"("k3":"last","k0":"zero"})";
  const std::string out = compact(text);
  EXPECT_TRUE(out.starts_with(R"({"k0":"zero","k1":1,"k2":2,"k3":"last","k4":4)")) << out;
  auto doc = json::parse(text);
  EXPECT_EQ(doc->root().size(), 40u);
}

// Columns start at 1 and count characters, not bytes: in the case with é, which takes two bytes,
// the x is still at column 7. Input that ends too soon is reported one past its last character, so
// three spaces give column 4, while an unterminated string is reported at its opening quote.
TEST(Parse, StrictGrammarErrorsAreOneLineWithPosition) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "Unexpected end of JSON input at line 1 column 1"},
      {"   ", "Unexpected end of JSON input at line 1 column 4"},
      {"\xEF\xBB\xBF[]", "Unexpected byte order mark at line 1 column 1"},
      {"[1,]", "Unexpected token ']' at line 1 column 4"},
      {"{\"a\":1,}", "Expected double-quoted property name at line 1 column 8"},
      {"[1]\n// c", "Unexpected non-whitespace character after JSON at line 2 column 1"},
      {"/* c */ [1]", "Unexpected token '/' at line 1 column 1"},
      {"{'a':1}", "Expected property name or '}' at line 1 column 2"},
      {"[1 2]", "Expected ',' or ']' after array element at line 1 column 4"},
      {"{\"a\" 1}", "Expected ':' after property name at line 1 column 6"},
      {"[\"a\tb\"]", "Bad control character in string literal at line 1 column 4"},
      {"[\"\\x\"]", "Bad escaped character in string literal at line 1 column 3"},
      {"[\"\\u12\"]", "Bad Unicode escape in string literal at line 1 column 3"},
      {"[\"abc", "Unterminated string at line 1 column 2"},
      {"[01]", "Expected ',' or ']' after array element at line 1 column 3"},
      {"[1.]", "Unterminated fractional number at line 1 column 4"},
      {"[1e+]", "Exponent part is missing a number at line 1 column 5"},
      {"[-]", "No number after minus sign at line 1 column 3"},
      {"[\"\xFF\"]", "Invalid UTF-8 in string at line 1 column 3"},
      {"[\"é\", x]", "Unexpected token 'x' at line 1 column 7"},
      {"[NaN]", "Unexpected token 'N' at line 1 column 2"},
  };
  for (const auto& c : cases) {
    const auto doc = json::parse(c.text);
    ASSERT_FALSE(doc.ok()) << c.text;
    EXPECT_EQ(doc.error().message, c.message) << c.text;
  }
}

TEST(Parse, WhitespaceAroundTheValueIsAllowed) {
  EXPECT_EQ(compact("  [1, 2]  "), "[1,2]");
  EXPECT_EQ(compact("\t\r\n true \n"), "true");
}

// A high surrogate escape directly followed by a low one becomes one four-byte character. In the
// wrong order, or with an x between them, the halves stay apart and are written back as escapes,
// since UTF-8 has no form for a lone surrogate.
TEST(Parse, StringsKeepLoneSurrogatesAndDecodeEscapes) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {R"(["\ud800"])", R"(["\ud800"])"},
      {R"(["\udc00\ud800"])", R"(["\udc00\ud800"])"},
      {R"(["\ud83d\ude00"])", "[\"\xF0\x9F\x98\x80\"]"},
      {R"(["\ud83dx\ude00"])", R"(["\ud83dx\ude00"])"},
      {R"(["\u0041\/\b\f\n\r\t\"\\"])", R"(["A/\b\f\n\r\t\"\\"])"},
      {R"(["\u0000\u001f\u007f"])", "[\"\\u0000\\u001f\x7F\"]"},
      {"[\"\xE2\x80\xA8\"]", "[\"\xE2\x80\xA8\"]"},
      {R"(["a very long string that is not stored inline at all"])",
       R"(["a very long string that is not stored inline at all"])"},
  };
  for (const auto& c : cases) EXPECT_EQ(compact(c.text), c.expected) << c.text;
}

// Values too large for a double become infinity, which is written as null, and 1e-400 underflows
// to 0. 9007199254740993 is 2^53 + 1, halfway between two doubles, and rounds to the even one,
// 9007199254740992.
TEST(Parse, NumbersFollowDoubleRounding) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"[1.50, 1E2, 1e21, 0.0000001, 12345678901234567890, 1e400, -1e400, 1e-400, -0]",
       "[1.5,100,1e+21,1e-7,12345678901234567000,null,null,0,0]"},
      {"[0.1, 0.000001, 123e-20, 1.7976931348623157e308, 5e-324, 9007199254740993]",
       "[0.1,0.000001,1.23e-18,1.7976931348623157e+308,5e-324,9007199254740992]"},
      {"[100000000000000000000, 999999999999999999999, -123456.789e3]",
       "[100000000000000000000,1e+21,-123456789]"},
      // Out-of-range exponents at the very end of the text.
      {"[-1e+999", "error: Unexpected end of JSON input at line 1 column 9"},
      {"-1e+999", "null"},
      {"1e-99999999999999999999", "0"},
      {"0.00001e400", "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(compact(c.text), c.expected) << c.text;
}

TEST(Parse, DeepNestingFailsCleanlyBeyondTheLimit) {
  const std::size_t deep = 1'000'000;
  std::string text(deep, '[');
  const auto doc = json::parse(text);
  ASSERT_FALSE(doc.ok());
  // The text is also unclosed, so the kind is what shows that the depth limit stopped the parse
  // and not the end of the input.
  EXPECT_EQ(doc.error().kind, error_kind::limit);

  const std::size_t allowed = json::kMaxDepth;
  const std::string nested = std::string(allowed, '[') + std::string(allowed, ']');
  const auto ok = json::parse(nested);
  ASSERT_TRUE(ok.ok()) << ok.error().message;
  EXPECT_EQ(json::write(ok->root(), layout::compact), nested);
  const std::string indented = json::write(ok->root(), layout::indented);
  EXPECT_TRUE(indented.starts_with("[\n  [\n    [")) << indented.substr(0, 20);
  // Reading the indented text back gives the compact form again, so the indentation added nothing
  // but whitespace.
  EXPECT_EQ(compact(indented), nested);
  EXPECT_FALSE(json::parse(std::string(allowed + 1, '[') + std::string(allowed + 1, ']')).ok());
}

TEST(Parse, CopiesOfDocumentsShareStorageAndOutliveTheBuilder) {
  // Declared outside the block so that it outlives the parse result; the reads below then depend
  // on the storage the copy shares.
  json::document copy;
  {
    auto doc = json::parse(R"({"name": "a string long enough to live in the arena", "n": [1, 2, 3]})");
    ASSERT_TRUE(doc.ok());
    copy = *doc;
  }
  EXPECT_EQ(copy.root().find("name")->as_string(), "a string long enough to live in the arena");
  EXPECT_EQ(copy.root().find("n")->items()[2].as_number(), 3);
  EXPECT_EQ(copy.root().find("missing"), nullptr);
}

// The outermost array of a big document keeps its elements where the parse gathered them;
// each kind of element, and arrays inside it, must come out as they went in.
TEST(Parse, AHugeOutermostArrayKeepsEveryElement) {
  std::string text = "[";
  for (int i = 0; i < 300000; ++i) {
    if (i) text += ',';
    switch (i % 5) {
      case 0: text += std::to_string(i); break;
      case 1: text += R"("s)" + std::to_string(i) + '"'; break;
      case 2: text += R"("a string too long to sit inside its value )" + std::to_string(i) + '"'; break;
      case 3: text += R"({"k":)" + std::to_string(i) + R"(,"t":[true,null]})"; break;
      default: text += "[" + std::to_string(i) + ",[]]"; break;
    }
  }
  text += "]";
  // The text is built without spaces and with members in writer order, so it serves as its own
  // expected output.
  EXPECT_EQ(compact(text), text);
  // One more bracket makes the big array an inner one, which must come out unchanged as well.
  EXPECT_EQ(compact("[" + text + "]"), "[" + text + "]");
}

// Parsed in place, a string that needs no decoding is read from the text itself, which the
// document (and a document its values are placed in) keeps alive.
TEST(Parse, StringsLeftInTheTextLiveAsLongAsTheirDocuments) {
  auto text = std::make_shared<std::string>(
      R"({"plain": "a string long enough to live outside its value", "escaped": "a string with an \u00e9scape in it", "short": "é"})");
  const std::string_view view = *text;
  json::parse_watch watch;
  auto doc = json::parse(view, watch, text);
  ASSERT_TRUE(doc.ok());
  const auto plain = doc->root().find("plain")->as_string();
  EXPECT_TRUE(plain.data() >= view.data() && plain.data() < view.data() + view.size()) << "the string was copied";
  const auto escaped = doc->root().find("escaped")->as_string();
  EXPECT_FALSE(escaped.data() >= view.data() && escaped.data() < view.data() + view.size()) << "the escape was not decoded";
  // Drops the test's own reference, so from here the text stays alive through the document alone.
  text.reset();

  json::document_builder b;
  b.retain(*doc);
  // std::move is only a cast, so b.array still runs on the intact builder before finish is
  // entered.
  const auto kept = std::move(b).finish(b.array(std::vector{*doc->root().find("plain"), *doc->root().find("escaped")}));
  // Releases the first document before the write, so the strings must be reachable through what
  // the builder retained.
  doc = json::document();
  EXPECT_EQ(json::write(kept.root(), layout::compact),
            R"(["a string long enough to live outside its value","a string with an éscape in it"])");
}

namespace {

// An array of `records` small objects, about 40 bytes each.
std::string records_text(std::size_t records) {
  std::string text = "[";
  for (std::size_t i = 0; i < records; ++i) {
    if (i) text += ',';
    text += R"({"id":)" + std::to_string(i) + R"(,"name":"record name"})";
  }
  return text + "]";
}

}  // namespace

TEST(ParseWatch, ProgressClimbsInStepsAndReachesTheWholeText) {
  const std::string text = records_text(200'000);  // several steps of the watch
  json::parse_watch watch;
  std::vector<std::size_t> seen;
  std::atomic<bool> running = true;
  std::thread reader([&] {
    while (running) {
      auto now = watch.parsed.load();
      if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
  });
  auto watched = json::parse(text, watch);
  // The flag has to be cleared before the join, or the reader would never leave its loop. The join
  // has to come before seen is read, because the reader fills that vector without a lock.
  running = false;
  reader.join();
  ASSERT_TRUE(watched);
  EXPECT_EQ(watch.parsed.load(), text.size());
  // The reader samples at its own pace and may miss steps, so the order of the values is checked
  // and not their number.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(json::write(watched->root(), layout::compact), compact(text));
}

TEST(ParseWatch, CancelStopsAtTheNextStepAndKeepsNoDocument) {
  const std::string text = records_text(1'000'000);
  // With more than 16 steps in the text, an eighth of it is over two steps in, and the two steps
  // allowed after a cancel there still end far from the end.
  ASSERT_GT(text.size(), 16 * json::kParseWatchStep);
  const struct {
    const char* name;
    std::size_t cancel_after;  // bytes parsed before the cancel is seen
  } cases[] = {{"before it starts", 0}, {"early on", text.size() / 8}};  // the canceller has most of the parse to see it
  for (const auto& c : cases) {
    json::parse_watch watch;
    if (c.cancel_after == 0) watch.cancel = true;
    // How far the parse had got when the cancel was set: the canceller may be scheduled late,
    // so the stop is measured from there, not from where it meant to cancel.
    std::size_t cancelled_at = 0;
    std::thread canceller;
    if (c.cancel_after) {
      canceller = std::thread([&] {
        while (watch.parsed.load() < c.cancel_after) std::this_thread::yield();
        watch.cancel = true;
        // Read after the flag is set, so progress made up to that moment is not counted against
        // the parse as a late stop.
        cancelled_at = watch.parsed.load();
      });
    }
    auto parsed = json::parse(text, watch);
    // The first case starts no thread, hence the check. Joining also makes the plain variable
    // cancelled_at readable here.
    if (canceller.joinable()) canceller.join();
    ASSERT_FALSE(parsed) << c.name;
    EXPECT_EQ(parsed.error().kind, error_kind::cancelled) << c.name;
    EXPECT_EQ(parsed.error().message, json::kParseCancelledMessage) << c.name;
    // Stopped within a step or two of the cancel, far from the end.
    EXPECT_LE(watch.parsed.load(), cancelled_at + 2 * json::kParseWatchStep) << c.name;
    EXPECT_LT(watch.parsed.load(), text.size()) << c.name;
  }
}

TEST(ParseWatch, ErrorsAreTheSameAsWithoutAWatch) {
  // One text is cut off, one misspells a literal and one continues after its value.
  for (std::string_view text : {"[1, 2,", "{\"a\": tru}", "[1] x"}) {
    json::parse_watch watch;
    auto watched = json::parse(text, watch);
    auto plain = json::parse(text);
    ASSERT_FALSE(watched) << text;
    EXPECT_EQ(watched.error().message, plain.error().message) << text;
  }
}
