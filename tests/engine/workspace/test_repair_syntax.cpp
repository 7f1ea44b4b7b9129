// The forgiving reader: each case gives damaged text and the value it must read as.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/equal.h"
#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/workspace/repair/repair_syntax.h"

namespace vellumtide::workspace {
namespace {

// The output's layout is left open: only the value it parses to counts, unlike in the tests of
// fix_json.
struct reader_case {
  const char* name;
  std::string input;
  const char* expected;  // JSON text of the value the output must equal
};

// Lets GoogleTest show the case's name instead of the raw bytes of the struct.
void PrintTo(const reader_case& c, std::ostream* os) { *os << c.name; }

class RepairSyntaxReads : public testing::TestWithParam<reader_case> {};

// The reader's output goes through the strict parser before it is compared, so output that merely
// looks right but is not JSON fails first, with the offending text shown.
TEST_P(RepairSyntaxReads, TheValueTheTextMeans) {
  const reader_case& c = GetParam();
  const auto repaired = repair_syntax(c.input);
  ASSERT_TRUE(repaired.ok()) << repaired.error().message;
  const auto got = json::parse(*repaired);
  ASSERT_TRUE(got.ok()) << "output is not JSON: " << *repaired;
  const auto want = json::parse(c.expected);
  // Guards against a mistake in the table itself.
  ASSERT_TRUE(want.ok()) << "bad expectation";
  EXPECT_TRUE(json::equal(got->root(), want->root()))
      << "got " << json::write(got->root(), json::layout::compact) << ", want " << c.expected;
}

const reader_case kTopLevel[] = {
    {"fenced_block", "```json\n{\"a\":1}\n```", R"j({"a":1})j"},
    {"fence_without_tag", "```\n[1]\n```", "[1]"},
    {"bracket_fence", "{```json\n{\"a\":1}\n```}", R"j({"a":1})j"},
    {"objects_on_lines", "{\"a\":1}\n{\"b\":2}", R"j([{"a":1},{"b":2}])j"},
    {"objects_after_comma", "{\"a\":1},{\"b\":2}", R"j([{"a":1},{"b":2}])j"},
    {"strings_on_lines", "\"a\"\n\"b\"", R"j(["a","b"])j"},
    {"values_after_line_comment", "1 // one\n2", "[1,2]"},
    {"trailing_comma_dropped", "[1],", "[1]"},
    {"extra_closers_skipped", "{\"a\":1}}]", R"j({"a":1})j"},
    {"leading_comment", "/* c */ [1, 2]", "[1,2]"},
    {"unclosed_block_comment", "[1] /* to the end", "[1]"},
    {"special_spaces", "\xC2\xA0[1,\xE2\x80\x8A" "2]\xE3\x80\x80", "[1,2]"},
    {"implicitly_closed_then_next_line", "{\"a\":{\"b\":1,\n{\"c\":2}", R"j([{"a":{"b":1}},{"c":2}])j"},
};
// Several root values become one array if a line break or comma parts them, but a comma with
// nothing after it does not: "[1]," stays [1]. In the last case the reader finds "{" where a
// member name should be, so it closes both open objects and takes {"c":2} as the next root value,
// giving a two-element array.
INSTANTIATE_TEST_SUITE_P(TopLevel, RepairSyntaxReads, testing::ValuesIn(kTopLevel),
                         [](const auto& info) { return std::string(info.param.name); });

const reader_case kContainers[] = {
    {"missing_closers", "{\"a\": [1, 2", R"j({"a":[1,2]})j"},
    {"closers_in_wrong_order", "{\"a\": [1, 2}]", R"j({"a":[1,2]})j"},
    {"leading_comma_object", "{, \"a\": 1}", R"j({"a":1})j"},
    {"leading_comma_array", "[, 1]", "[1]"},
    {"missing_commas", "{\"a\":1 \"b\":[1 2 3]}", R"j({"a":1,"b":[1,2,3]})j"},
    {"trailing_commas", "{\"a\":[1,2,],}", R"j({"a":[1,2]})j"},
    {"ellipsis_in_array", "[1, 2, ...]", "[1,2]"},
    {"ellipsis_in_object", "{\"a\": 1, ...}", R"j({"a":1})j"},
    {"missing_colon", "{\"a\" 1}", R"j({"a":1})j"},
    {"missing_value_after_colon", "{\"a\": }", R"j({"a":null})j"},
    {"missing_value_at_end", "{\"a\":", R"j({"a":null})j"},
    {"name_at_end", "{\"a\"", R"j({"a":null})j"},
    {"member_list_ends_at_bracket", "[{\"a\":1, ]", R"j([{"a":1}])j"},
    {"unquoted_names", "{a: 1, b c: 2, $d_1: 3, 4: 5}", R"j({"a":1,"b c":2,"$d_1":3,"4":5})j"},
    {"undefined_as_name", "{undefined: 1}", R"j({"undefined":1})j"},
};
// A missing value reads as null after a colon, or when the text ends right after the name. One
// leading or trailing comma in a container is dropped. As a name, undefined stays the plain word,
// though as a value it reads as null.
INSTANTIATE_TEST_SUITE_P(Containers, RepairSyntaxReads, testing::ValuesIn(kContainers),
                         [](const auto& info) { return std::string(info.param.name); });

const reader_case kStrings[] = {
    {"single_quotes", "{'a': 'b'}", R"j({"a":"b"})j"},
    {"curly_double", "[\xE2\x80\x9C" "a\xE2\x80\x9D]", R"j(["a"])j"},
    {"curly_single", "[\xE2\x80\x98" "a\xE2\x80\x99]", R"j(["a"])j"},
    {"grave_and_acute", "[`a`, \xC2\xB4" "b\xC2\xB4]", R"j(["a","b"])j"},
    {"curly_closed_by_straight", "\xE2\x80\x9C" "a\"", R"j("a")j"},
    {"apostrophe_not_closed_by_curly", "'a\xE2\x80\x99" "b'", "\"a\xE2\x80\x99" "b\""},
    {"double_quote_inside_single", "'say \"hi\"'", R"j("say \"hi\"")j"},
    {"entity_quotes", "[&quot;a&amp;b&quot;, &#39;c&#39;]", R"j(["a&b","c"])j"},
    {"entity_hex_quote", "&#x22;a&#x22;", R"j("a")j"},
    {"entity_only_closes_its_own", "&quot;a\"b&quot;", R"j("a\"b")j"},
    {"backslash_quoted", "{\\\"a\\\": \\\"b\\\"}", R"j({"a":"b"})j"},
    {"missing_end_quote_at_end", "{\"a\": \"hello", R"j({"a":"hello"})j"},
    {"trailing_whitespace_outside", "[\"a  ", R"j(["a"])j"},
    {"missing_end_quote_before_comma", "[\"a, \"b\"]", R"j(["a","b"])j"},
    {"missing_end_quote_in_object", "{\"a\":\"b,\"c\":1}", R"j({"a":"b","c":1})j"},
    {"text_ending_in_delimiter", "[\"hello]", R"j(["hello"])j"},
    {"unclosed_before_brace", "{\"a\": \"b}", R"j({"a":"b"})j"},
    {"quote_inside_content", "{\"a\": \"x\"y\"}", R"j({"a":"x\"y"})j"},
    {"quote_before_quote", "{\"a\": \"72\"\"}", R"j({"a":"72\""})j"},
    {"quote_closes_before_next_string", "[\"a\" \"b\"]", R"j(["a","b"])j"},
    {"quote_closes_before_digit", "[\"a\"1]", R"j(["a",1])j"},
    {"quote_closes_before_line_comment", "[\"a\" // c\n]", R"j(["a"])j"},
    {"open_bracket_keeps_quote", "[\"(a\")\"]", R"j(["(a\")"])j"},
    {"balanced_bracket_closes", "[\"(a)\"]", R"j(["(a)"])j"},
    {"delimiter_before_quote", "{\"a\": [\"b: \"c\"]}", R"j({"a":["b: ","c"]})j"},
    {"url_in_unclosed_string", "[\"https://x.com/a?b=1, 2]", R"j(["https://x.com/a?b=1",2])j"},
    {"valid_escapes_kept", R"j(["\"\\\/\b\f\n\r\t\u00e9"])j", R"j(["\"\\/\b\f\n\r\t\u00e9"])j"},
    {"lone_surrogate_escape", R"j(["\ud800"])j", R"j(["\ud800"])j"},
    {"unknown_escape_dropped", R"j(["a\qb", 'it\'s'])j", R"j(["aqb","it's"])j"},
    {"escaped_line_feed", "[\"a\\\nb\"]", R"j(["a\nb"])j"},
    {"truncated_unicode_escape", "[\"a\\u12", R"j(["a"])j"},
    {"key_cut_in_unicode_escape", "{\"s \\ud", R"j({"s":null})j"},
    {"key_cut_at_backslash", "{\"s \\", R"j({"s":null})j"},
    {"key_cut_after_space", "{\"s ", R"j({"s":null})j"},
    {"raw_control_characters", "[\"a\tb\nc\x08" "d\x0C" "e\"]", R"j(["a\tb\nc\bd\fe"])j"},
    {"concatenation", "{\"a\": \"b\" + 'c' + \"d\"}", R"j({"a":"bcd"})j"},
    {"concatenation_across_lines", "[\"a\" +\n \"b\"]", R"j(["ab"])j"},
    {"plus_without_string", "[\"a\" + 1]", R"j(["a",1])j"},
    {"every_plus_is_skipped", "[\"a\" + + \"b\" +]", R"j(["ab"])j"},
    {"name_concatenation", "{\"a\" + \"b\": 1}", R"j({"ab":1})j"},
};
// What follows a quote decides whether it closes the string. In "x"y" the middle quote is followed
// by a letter and becomes content, while in "a"1 the digit starts a second value. In ["a, "b"] the
// quote before b cannot close the first string, so that string is ended before the comma. An open
// round bracket also keeps a quote as content: "(a")" reads as (a"), but "(a)" closes normally. A
// plus sign joins two strings and is otherwise skipped, so "a" + 1 gives two elements.
INSTANTIATE_TEST_SUITE_P(Strings, RepairSyntaxReads, testing::ValuesIn(kStrings),
                         [](const auto& info) { return std::string(info.param.name); });

// Numbers that can be completed stay numbers: .5 reads as 0.5 and 2e as 2. Those that cannot, such
// as 0123, 1.5.3 or 123abc, become strings with their characters kept.
const reader_case kScalars[] = {
    {"lone_minus", "[-]", "[0]"},
    {"leading_point", "[.5, -.5]", "[0.5,-0.5]"},
    {"trailing_point", "[2.]", "[2]"},
    {"bare_exponent", "[2e, 2e+]", "[2,2]"},
    {"leading_zero", "{\"a\": 0123, \"b\": -01}", R"j({"a":"0123","b":"-01"})j"},
    {"minus_exponent", "[-e5]", R"j(["-e5"])j"},
    {"number_then_letters", "[123abc]", R"j(["123abc"])j"},
    {"two_points", "[1.5.3]", R"j(["1.5.3"])j"},
    {"keywords", "[true, false, null, True, False, None]", "[true,false,null,true,false,null]"},
    {"keyword_prefix", "[nullx, Truey]", R"j(["nullx","Truey"])j"},
    {"undefined", "{\"a\": undefined}", R"j({"a":null})j"},
    {"unquoted_text", "{\"a\": hello world}", R"j({"a":"hello world"})j"},
    {"unquoted_ends_at_line", "{\"a\": hello\n\"b\": 2}", R"j({"a":"hello","b":2})j"},
    {"unquoted_url", "{\"a\": https://x.com/p?q=1, \"b\": 2}", R"j({"a":"https://x.com/p?q=1","b":2})j"},
    {"missing_opening_quote", "[abc\", 1]", R"j(["abc",1])j"},
    {"jsonp_wrapper", "callback({\"a\":1});", R"j({"a":1})j"},
    {"constructor_wrapper", "{\"n\": NumberLong(\"2\")}", R"j({"n":"2"})j"},
    {"call_without_value", "[f(]", "[null]"},
    {"unclosed_call_then_line", "f(\"a\"\n\"b\"", R"j(["a","b"])j"},
    {"regex_literal", "{\"a\": /ab+c/}", R"j({"a":"/ab+c/"})j"},
    {"regex_with_escaped_slash", "[/a\\/b/]", R"j(["/a\\/b/"])j"},
    {"unclosed_regex", "/abc", R"j("/abc")j"},
};
// A keyword counts only as a whole word, so nullx is a string. A call such as f( stands for its
// argument, and for null if it has none. When the call is left unclosed, a value on the next line
// becomes a second root value rather than a second argument. Regular expressions become strings
// that keep their slashes.
INSTANTIATE_TEST_SUITE_P(Scalars, RepairSyntaxReads, testing::ValuesIn(kScalars),
                         [](const auto& info) { return std::string(info.param.name); });

// No expected message is stored, because the test asks only that there is one.
struct failure_case {
  const char* name;
  std::string input;
};
void PrintTo(const failure_case& c, std::ostream* os) { *os << c.name; }

class RepairSyntaxFails : public testing::TestWithParam<failure_case> {};

// The streamed value is read only when the assertion fails, which is when the result does hold a
// text.
TEST_P(RepairSyntaxFails, WithAMessage) {
  const auto repaired = repair_syntax(GetParam().input);
  ASSERT_FALSE(repaired.ok()) << *repaired;
  EXPECT_FALSE(repaired.error().message.empty());
}

const failure_case kFailures[] = {
    {"empty", ""},
    {"only_comment", "// nothing"},
    {"lone_closer", "}"},
    {"name_missing", "{: 1}"},
    {"name_missing_after_comma", "{\"a\":1,,\"b\":2}"},
    {"colon_missing", "{\"a\"}"},
    {"value_missing_without_colon", "{\"a\" : , }x"},
    {"backslash_without_quote", "[\\x]"},
    {"backslash_after_rejected_quote", "[\"a\"\\\"b\"]"},
    {"bad_unicode_escape", "[\"\\u12x4\"]"},
    {"raw_control_character", std::string("[\"a\x01" "b\"]")},
    {"characters_after_root", "{\"a\":1} x"},
    {"regex_flags", "{\"a\": /x/i}"},
};
INSTANTIATE_TEST_SUITE_P(Failures, RepairSyntaxFails, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Arrays, objects and calls are tried apart because each can nest on its own, and unbounded
// nesting could exhaust the call stack. The limit must also suit the strict parser: whatever the
// reader accepts at that depth has to parse afterwards.
TEST(RepairSyntaxDepth, DeepInputFailsCleanlyAndDepthWithinTheLimitReads) {
  EXPECT_FALSE(repair_syntax(std::string(100000, '[')).ok());
  EXPECT_FALSE(repair_syntax(std::string(100000, '{')).ok());
  std::string calls;
  for (int i = 0; i < 100000; ++i) calls += "f(";
  EXPECT_FALSE(repair_syntax(calls).ok());
  // Exactly at the limit and with no closing brackets, so the reader has to add every one of them.
  const std::string deep(json::kMaxDepth, '[');
  const auto repaired = repair_syntax(deep);
  ASSERT_TRUE(repaired.ok());
  EXPECT_TRUE(json::parse(*repaired).ok());
  std::string wrapped;
  // Each round opens two levels, an object and a call, so half the limit in rounds stays within
  // it. The calls vanish from the output, which nests only half as deep.
  for (std::size_t i = 0; i < json::kMaxDepth / 2; ++i) wrapped += "{a: f(";
  const auto unwrapped = repair_syntax(wrapped + "1");
  ASSERT_TRUE(unwrapped.ok());
  EXPECT_TRUE(json::parse(*unwrapped).ok());
}

}  // namespace
}  // namespace vellumtide::workspace
