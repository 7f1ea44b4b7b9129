// Fix JSON's repair: the rules with their change notes, the closers, the wrapping, and the
// fall-backs to the forgiving reader.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/equal.h"
#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/workspace/repair/fix_json.h"

namespace vellumtide::workspace {
namespace {

using notes = std::vector<std::string>;

// The expected text fixes only the value, so it can be written compactly. The notes must match in
// both content and order.
struct fix_case {
  const char* name;
  std::string input;
  const char* expected;  // JSON text of the repaired value
  notes changes;
};
// Names the case in test output, as the inputs hold line breaks and raw bytes that would be hard
// to read there.
void PrintTo(const fix_case& c, std::ostream* os) { *os << c.name; }

class FixJsonRepairs : public testing::TestWithParam<fix_case> {};

// Value and layout are checked apart. The repaired text is parsed and compared with the expected
// value, then that same parsed value is written out indented and must give back the repaired text
// exactly. A case therefore never has to spell out the indentation.
TEST_P(FixJsonRepairs, ToTheValueWithTheNotes) {
  const fix_case& c = GetParam();
  const repair_result r = fix_json(c.input);
  // The assertion stops the case here on failure, since the text of an unsuccessful repair need
  // not parse and the later checks would only add noise.
  ASSERT_TRUE(r.success) << r.fixed;
  const auto got = json::parse(r.fixed);
  ASSERT_TRUE(got.ok());
  const auto want = json::parse(c.expected);
  // A failure here points at a typing mistake in the table, not at the repair.
  ASSERT_TRUE(want.ok()) << "bad expectation";
  EXPECT_TRUE(json::equal(got->root(), want->root())) << "got " << r.fixed;
  EXPECT_EQ(r.fixed, json::write(got->root(), json::layout::indented)) << "not indented";
  EXPECT_EQ(r.changes, c.changes);
}

// These two strings must stay above the tables. Globals in one source file that need run-time
// initialization are set up in the order they are defined, and the tables copy these strings while
// they are being built.
const std::string kFixed = "JSON successfully fixed and formatted!";
// This closing note can stand alone, without a rule's note before it: two strings on separate
// lines, or a number such as 0123, give just this one.
const std::string kReaderAfterRules = "Repaired remaining syntax with the local engine";

// The cases the description names.
const fix_case kDescribed[] = {
    {"quotes_keys_trailing_comma", "{'name': 'x', age: 30,}", R"j({"name":"x","age":30})j",
     {"Replaced single quotes with double quotes", "Added quotes to unquoted keys", "Removed trailing commas", kFixed}},
    {"comment_and_missing_comma", "{\"a\": 1 // note\n\"b\": 2}", R"j({"a":1,"b":2})j",
     {"Removed comments", "Added missing commas between properties", kFixed}},
    {"foreign_literals", R"j({"a": None, "b": True, "c": undefined, "d": NaN, "e": -Infinity})j",
     R"j({"a":null,"b":true,"c":null,"d":null,"e":null})j",
     {"Replaced 'undefined' with 'null'", "Replaced 'NaN' with 'null'", "Replaced 'Infinity' with 'null'",
      "Fixed 'True' to 'true'", "Replaced 'None' with 'null'", kFixed}},
    {"missing_closers", "{\"a\": [1, 2", R"j({"a":[1,2]})j",
     {"Added 1 missing closing brace(s)", "Added 1 missing closing bracket(s)", kReaderAfterRules}},
    {"bare_members", "a: 1, b: 2", R"j({"a":1,"b":2})j",
     {"Added quotes to unquoted keys", "Wrapped content in object braces", kReaderAfterRules}},
    {"objects_on_lines", "{\"a\":1}\n{\"b\":2}", R"j([{"a":1},{"b":2}])j",
     {"Added missing commas between objects", kReaderAfterRules}},
    {"strings_on_lines", "\"a\"\n\"b\"", R"j(["a","b"])j", {kReaderAfterRules}},
    {"fenced_block", "```json\n{\"a\":1}\n```", R"j({"a":1})j", {"Wrapped content in object braces", kReaderAfterRules}},
    {"jsonp", "callback({\"a\":1});", R"j({"a":1})j", {"Repaired JSON with the local engine"}},
    {"unclosed_last_string", "{\"a\": \"x\", \"b\": \"hello", R"j({"a":"x","b":"hello"})j",
     {"Added 1 missing closing brace(s)", kReaderAfterRules}},
    {"unclosed_first_string", "[\"a, \"b\"]", R"j(["a","b"])j", {kReaderAfterRules}},
    {"leading_zero", "{\"a\": 0123}", R"j({"a":"0123"})j", {kReaderAfterRules}},
    {"leading_point", "{\"a\": .5}", R"j({"a":0.5})j", {kReaderAfterRules}},
    {"already_valid", "{\"a\":1}\n", R"j({"a":1})j", {"JSON is already valid"}},
};
// Notes follow the order of the rules, not of the text: None comes first in the foreign literals
// input, yet its note comes after those for undefined, NaN and Infinity. For "{\"a\": [1, 2" one
// brace and one bracket are counted and noted, brace first, but the reader still has to finish the
// job. The fenced block is noted as wrapped in braces, yet the result is the plain inner object.
// 0123 becomes a string so that its leading zero survives.
INSTANTIATE_TEST_SUITE_P(Described, FixJsonRepairs, testing::ValuesIn(kDescribed),
                         [](const auto& info) { return std::string(info.param.name); });

// One case per rule, each altering the text through that rule alone where it can.
const fix_case kRules[] = {
    {"control_characters", "[1,\x01 2\x7F]", "[1,2]", {"Removed BOM and invalid control characters", kFixed}},
    {"block_comment", "[1, /* two\nlines */ 2]", "[1,2]", {"Removed comments", kFixed}},
    {"smart_double_quotes", "{\xE2\x80\x9C" "a\xE2\x80\x9D: \xE2\x80\x9E" "b\xE2\x80\x9F}", R"j({"a":"b"})j",
     {"Normalized smart double quotes", kFixed}},
    {"smart_single_quotes", "[\xE2\x80\x98" "a\xE2\x80\x99]", R"j(["a"])j",
     {"Normalized smart single quotes", "Replaced single quotes with double quotes", kFixed}},
    {"equals_after_unquoted_key", "{a = 1}", R"j({"a":1})j",
     {"Replaced '=' with ':' after unquoted keys", "Added quotes to unquoted keys", kFixed}},
    {"equals_after_quoted_key", "{\"a\" = 1}", R"j({"a":1})j", {"Replaced '=' with ':' after quoted keys", kFixed}},
    {"duplicate_commas", "[1,,,2]", "[1,2]", {"Removed duplicate commas", kFixed}},
    {"semicolons", "{\"a\": 1; \"b\": 2}", R"j({"a":1,"b":2})j", {"Replaced semicolons with commas", kFixed}},
    {"false_word", "[False]", "[false]", {"Fixed 'False' to 'false'", kFixed}},
    {"positive_infinity", "[Infinity]", "[null]", {"Replaced 'Infinity' with 'null'", kFixed}},
    {"objects_in_a_row", "[{\"a\":1} {\"b\":2}]", R"j([{"a":1},{"b":2}])j",
     {"Added missing commas between objects", kFixed}},
    {"arrays_in_a_row", "[[1]\n[2]]", "[[1],[2]]", {"Added missing commas between arrays", kFixed}},
    {"commas_after_each_value_kind", "{\"a\": true\n\"b\": \"s\"\n\"c\": -1.5e3\n\"d\": []\n\"e\": null}",
     R"j({"a":true,"b":"s","c":-1500,"d":[],"e":null})j", {"Added missing commas between properties", kFixed}},
    {"closing_brackets", "[[1, [2", "[[1,[2]]]", {"Added 3 missing closing bracket(s)", kFixed}},
    {"wrapped_in_brackets", "1, 2", "[1,2]", {"Wrapped content in array brackets", kFixed}},
    {"escaped_apostrophe", "[\"it\\'s\"]", R"j(["it's"])j", {kFixed}},
};
// A rule leaves one note however often it acts: four commas are added after the different value
// kinds, but one note appears. Smart single quotes take two steps, first to plain apostrophes and
// then to double quotes, hence two notes. Dropping the backslash in "it\'s" leaves no note of its
// own. Some inputs are split into adjacent literals because a hex escape would otherwise take in a
// following letter such as a or b as another digit.
INSTANTIATE_TEST_SUITE_P(Rules, FixJsonRepairs, testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

// The rules leave double-quoted strings alone: a web address keeps its "//", words keep
// their case, an escaped backslash before an apostrophe stays escaped.
const fix_case kInsideStrings[] = {
    {"url_and_words", "{\"url\": \"https://x.com/a\", \"w\": \"None of it, True\", 'k': 1,}",
     R"j({"url":"https://x.com/a","w":"None of it, True","k":1})j",
     {"Replaced single quotes with double quotes", "Removed trailing commas", kFixed}},
    {"comment_markers", "[\"/* not */\", \"// not\", 1,]", R"j(["/* not */","// not",1])j",
     {"Removed trailing commas", kFixed}},
    {"smart_quotes_inside", "[\"say \xE2\x80\x9Chi\xE2\x80\x9D\",]", "[\"say \xE2\x80\x9Chi\xE2\x80\x9D\"]",
     {"Removed trailing commas", kFixed}},
    {"escaped_backslash_before_apostrophe", "[\"a\\\\'\",]", R"j(["a\\'"])j", {"Removed trailing commas", kFixed}},
    {"unquoted_url", "{a: 'https://x.com/p'}", R"j({"a":"https://x.com/p"})j",
     {"Replaced single quotes with double quotes", "Added quotes to unquoted keys", kFixed}},
};
// Each input also has damage outside its double-quoted strings, such as a trailing comma or single
// quotes. Without it the text would be valid and no rule would get the chance to alter a string.
INSTANTIATE_TEST_SUITE_P(InsideStrings, FixJsonRepairs, testing::ValuesIn(kInsideStrings),
                         [](const auto& info) { return std::string(info.param.name); });

// Whitespace that comment removal leaves at the start does not count as content lacking
// its bracket, so a commented array is not wrapped into a second array.
TEST(FixJson, CommentBeforeArrayIsNotWrappedAgain) {
  // Once the comment is gone, the text starts with the space that stood before the bracket.
  const repair_result r = fix_json("/* c */ [1, 2]");
  ASSERT_TRUE(r.success);
  // The exact text shows one level of array with two spaces of indentation; a second wrapping
  // would add another pair of brackets.
  EXPECT_EQ(r.fixed, "[\n  1,\n  2\n]");
  EXPECT_EQ(r.changes, (notes{"Removed comments", kFixed}));
}

// Blank input gives neither text nor a note, so callers have to tell it from a failed repair by
// the empty change list. The last input is a no-break space in UTF-8, which shows that blank
// covers more than ASCII whitespace.
TEST(FixJson, EmptyInputIsNoResult) {
  for (const char* blank : {"", " \n\t", "\xC2\xA0"}) {
    const repair_result r = fix_json(blank);
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.fixed, "");
    EXPECT_TRUE(r.changes.empty());
  }
}

// The surrounding whitespace is trimmed from the returned text even on failure, but trimming does
// not count as a change: the one note says that nothing could be repaired.
TEST(FixJson, UnfixableTextWithoutChangesSaysSo) {
  const repair_result r = fix_json(" }\n");
  EXPECT_FALSE(r.success);
  EXPECT_EQ(r.fixed, "}");
  EXPECT_EQ(r.changes, notes{"Could not fix automatically"});
}

// The apostrophes become double quotes and ",," becomes ",", but the member "b" still has no value
// and an x follows the brace. The text as the rules left it is returned, so a caller can still
// show the partial repair.
TEST(FixJson, UnfixableTextAfterRulesKeepsTheirNotesAndText) {
  const repair_result r = fix_json("{\"a\": 1,, 'b'}x");
  EXPECT_FALSE(r.success);
  EXPECT_EQ(r.fixed, "{\"a\": 1, \"b\"}x");
  EXPECT_EQ(r.changes, (notes{"Replaced single quotes with double quotes", "Removed duplicate commas",
                              "Some fixes applied but JSON is still invalid"}));
}

}  // namespace
}  // namespace vellumtide::workspace
