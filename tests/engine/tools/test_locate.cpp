// Finding a value's place in its text from a page's location text: each case gives the text,
// the location and the exact text the range covers (or none).

#include <gtest/gtest.h>

#include <string>

#include "engine/json/equal.h"
#include "engine/json/parse.h"
#include "engine/tools/diff/json_diff.h"
#include "engine/tools/input_document.h"
#include "engine/tools/locate/value_range.h"

namespace vellumtide::tools::locate {
namespace {

// text is read and searched for path under notation, and the piece found must equal covered to the
// character, including the quotes of a string and the spaces inside a container.
struct locate_case {
  const char* name;
  std::string text;
  const char* path;
  path_notation notation;
  const char* covered;  // the text the range covers; nullptr when the path names nothing
};

void PrintTo(const locate_case& c, std::ostream* os) { *os << c.name; }

class LocateValue : public testing::TestWithParam<locate_case> {};

TEST_P(LocateValue, CoversTheValueAtThePath) {
  const locate_case& c = GetParam();
  const auto doc = read_input_document(c.text);
  // blank_text gets past this check too: blank input reads as a document, but there is no value in
  // the text to point at, so its location comes back empty.
  ASSERT_TRUE(doc.ok()) << c.text;
  const auto range = locate_value(c.text, doc->root(), c.path, c.notation);
  if (c.covered == nullptr) {
    EXPECT_FALSE(range) << "covers " << c.text.substr(range->from, range->to - range->from);
    return;
  }
  ASSERT_TRUE(range) << c.path;
  // from and to count UTF-16 units while substr counts bytes. The two agree here because no row of
  // kCases has a non-ASCII character in front of its value; the no-break space in
  // root_scalar_before_nbsp comes after it.
  EXPECT_EQ(c.text.substr(range->from, range->to - range->from), c.covered);
}

// The notations name the root differently: a difference path leaves it empty and writes its second
// element as [1], a validation path writes root and root[1]. Members of a root object carry no
// prefix in either, so root.x under kError means x inside a member called root.
constexpr auto kDiff = path_notation::difference;
constexpr auto kError = path_notation::validation;

// Dots and brackets can be part of a key, so a path may have more than one reading. In {"a": {"b":
// 1}, "a.b": 2} the step-by-step reading wins and a.b gives 1; in {"a.b": 1} the whole key is
// taken. A repeated key resolves to its last value.
const locate_case kCases[] = {
    {"root", " {\"a\": 1} ", "", kDiff, "{\"a\": 1}"},
    {"root_scalar_before_nbsp", "12\xC2\xA0", "", kDiff, "12"},
    {"member", "{\"a\": 1, \"b\": true}", "b", kDiff, "true"},
    {"nested", "{\"a\": {\"b\": {\"c\": \"x\"}}}", "a.b.c", kDiff, "\"x\""},
    {"nested_container", "{\"a\": {\"b\": [1, {\"c\": 2}]}}", "a.b", kDiff, "[1, {\"c\": 2}]"},
    {"array_elements", "[10, [20, 21], {\"k\": [30, 31]}]", "[2].k[1]", kDiff, "31"},
    {"root_array", "[\"a\", \"b\"]", "[1]", kDiff, "\"b\""},
    {"index_past_end", "[1, 2]", "[2]", kDiff, nullptr},
    {"missing_key", "{\"a\": 1}", "b", kDiff, nullptr},
    {"key_on_array", "[1]", "a", kDiff, nullptr},
    {"escaped_key", R"({"a\"b": 1, "\u00e9t\u00e9": 2, "\ud83d\ude00": 3})", "\xC3\xA9t\xC3\xA9", kDiff, "2"},
    {"escaped_quote_key", R"({"a\"b": 1})", "a\"b", kDiff, "1"},
    {"surrogate_pair_key", R"({"\ud83d\ude00": 3})", "\xF0\x9F\x98\x80", kDiff, "3"},
    {"strings_hold_brackets", R"({"a": "}{][", "b": ["],", {"c": "\"}"}], "d": 4})", "d", kDiff, "4"},
    {"duplicate_key_takes_last", "{\"a\": 1, \"b\": 2, \"a\": {\"c\": 3}}", "a.c", kDiff, "3"},
    {"duplicate_key_value", "{\"a\": 1, \"a\": 2}", "a", kDiff, "2"},
    {"whitespace_everywhere", "\n\t{ \"a\" :\r\n [ 1 ,\n\n  2 ] }\n", "a[1]", kDiff, "2"},
    {"key_with_dot", "{\"a.b\": 1}", "a.b", kDiff, "1"},
    {"dotted_key_deeper", "{\"x\": {\"a.b\": {\"c\": 5}}}", "x.a.b.c", kDiff, "5"},
    {"key_with_brackets", "{\"a[0]\": 7}", "a[0]", kDiff, "7"},
    {"plain_reading_when_both_exist", "{\"a\": {\"b\": 1}, \"a.b\": 2}", "a.b", kDiff, "1"},
    {"number_key_ordered_first", "{\"b\": 1, \"2\": 3}", "2", kDiff, "3"},
    {"error_root", "{\"a\": 1}", "root", kError, "{\"a\": 1}"},
    {"error_root_array_element", "[1, {\"b\": 2}]", "root[1].b", kError, "2"},
    {"error_member_of_root", "{\"list\": [1, 2, 3]}", "list[2]", kError, "3"},
    {"error_member_named_root", "{\"root\": {\"x\": 1}}", "root.x", kError, "1"},
    {"blank_text", "  ", "", kDiff, nullptr},
};
// The case name ends up in the test's name, so it must be unique in the table and use just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Paths, LocateValue, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocateValue, CountsUtf16Units) {
  const std::string text = "{\"\xF0\x9F\x98\x80\": \"\xC3\xA9\", \"b\": 1}";  // {"😀": "é", "b": 1}
  const auto doc = read_input_document(text);
  ASSERT_TRUE(doc.ok());
  const auto range = locate_value(text, doc->root(), "b", kDiff);
  ASSERT_TRUE(range);
  // Counted in bytes the digit would sit at 20, since the emoji takes four bytes and é two.
  EXPECT_EQ(range->from, 17u);  // the emoji is two units, é one
  EXPECT_EQ(range->to, 18u);
}

// Every difference the diff lists is found on the side that holds it, and the text there
// reads as the value the difference shows.
TEST(LocateValue, FindsEveryDifference) {
  const std::string left = R"({"id": 1, "a.b": {"c": [1, 2, {"d": null}]}, "tags": ["x", "y"], "dup": 1, "dup": 2,
    "e\u0301": "accent", "gone": {"deep": [true]}, "same": {"k": "v"}})";
  // This side has both a member a holding b and a key a.b. The path a.b.c[1] cannot go through a
  // and then b, as that ends at the number 0, so it has to fall back to the dotted key.
  const std::string right = R"({"a": {"b": 0}, "id": 2, "a.b": {"c": [1, 3, {"d": "now"}, 4]}, "tags": ["x"], "dup": 3,
    "e\u0301": "changed", "new key": [], "same": {"k": "v"}})";
  const auto left_doc = read_input_document(left);
  const auto right_doc = read_input_document(right);
  ASSERT_TRUE(left_doc.ok() && right_doc.ok());
  const auto entries = diff::compare(left_doc->root(), right_doc->root());
  ASSERT_TRUE(entries.ok());
  ASSERT_EQ(entries->size(), 10u);
  const auto check = [](const std::string& text, const json::value& root, const diff::entry& e, const json::value& want) {
    const auto range = locate_value(text, root, e.path, kDiff);
    ASSERT_TRUE(range) << e.path;
    // ASCII texts: units and bytes agree.
    const auto got = json::parse(text.substr(range->from, range->to - range->from));
    // Parsing fails if the range takes in a neighbouring comma or colon, so this tests the bounds
    // as well as the content.
    ASSERT_TRUE(got.ok()) << e.path;
    EXPECT_TRUE(json::equal(got->root(), want)) << e.path;
  };
  for (const diff::entry& e : *entries) {
    if (e.type != diff::change_kind::added) check(left, left_doc->root(), e, e.left);
    if (e.type != diff::change_kind::removed) check(right, right_doc->root(), e, e.right);
  }
}

}  // namespace
}  // namespace vellumtide::tools::locate
