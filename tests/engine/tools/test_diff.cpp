/*
 * Checks the structural comparison of two JSON values, from input text to reported differences.
 * Most tests read two texts into documents, compare their roots and flatten each difference into
 * one line, so that order, path, kind of change and values are checked together. Others go to the
 * limits: objects with many members, the deepest nesting the reader accepts, and deeper values
 * that have to be built by hand. The last test turns one list of differences into two JSON output
 * forms.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/builder.h"
#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/tools/diff/diff_json.h"
#include "engine/tools/diff/json_diff.h"
#include "engine/tools/input_document.h"

namespace vellumtide::tools::diff {
namespace {

// Records a failed expectation for unreadable text but still returns an empty document, so the
// calling helper can finish and the test goes on to its next row.
json::document read(std::string_view text) {
  auto doc = read_input_document(text);
  EXPECT_TRUE(doc.ok()) << text;
  return doc.ok() ? std::move(*doc) : json::document();
}

// Entries as "path type value", value compact; "left -> right" for modifications.
std::vector<std::string> diff_lines(std::string_view left_text, std::string_view right_text) {
  const json::document left = read(left_text);
  const json::document right = read(right_text);
  const auto entries = compare(left.root(), right.root());
  EXPECT_TRUE(entries.ok());
  std::vector<std::string> lines;
  for (const entry& e : *entries) {
    std::string line = std::string(display_path(e.path)) + " " + std::string(change_name(e.type)) + " ";
    const auto compact = [](const json::value& v) { return json::write(v, json::layout::compact); };
    // Only the side that matters is printed: an added entry shows its right value and a removed
    // one its left.
    switch (e.type) {
      case change_kind::added: line += compact(e.right); break;
      case change_kind::removed: line += compact(e.left); break;
      case change_kind::modified: line += compact(e.left) + " -> " + compact(e.right); break;
    }
    lines.push_back(line);
  }
  return lines;
}

using lines = std::vector<std::string>;

struct diff_case {
  const char* left;
  const char* right;
  lines expected;
};

TEST(JsonDiff, ListsDifferencesInWalkOrder) {
  // Null counts as absence: null to a value is added, a value to null is removed, and this holds
  // at the root as well. Blank input compares like an empty object, so its counterpart's members
  // are added one by one. Arrays are matched by index, so putting 0 before [1,2,3] gives three
  // modifications and one addition, not a single insertion. Numbers compare by value, which makes
  // 1 equal to 1.0, and a change between array and object is reported whole without descending.
  const diff_case cases[] = {
      {R"({"a":{"b":[1,2]},"c":null})", R"({"a":{"b":[1,3,4]},"c":true,"d":0})",
       {"a.b[1] modified 2 -> 3", "a.b[2] added 4", "c added true", "d added 0"}},
      {"", "", {}},
      {"  \n ", R"({"a":1})", {"a added 1"}},
      {R"({"a":null})", R"({"a":1})", {"a added 1"}},
      {R"({"a":1})", R"({"a":null})", {"a removed 1"}},
      {"1", "2", {"(root) modified 1 -> 2"}},
      {"null", "{}", {"(root) added {}"}},
      {"[1]", "null", {"(root) removed [1]"}},
      {"null", "null", {}},
      {"[1,2,3]", "[0,1,2,3]", {"[0] modified 1 -> 0", "[1] modified 2 -> 1", "[2] modified 3 -> 2", "[3] added 3"}},
      {"[1,2,3]", "[1]", {"[1] removed 2", "[2] removed 3"}},
      {R"({"x":[1]})", R"({"x":{"0":1}})", {R"(x modified [1] -> {"0":1})"}},
      {"1", "1.0", {}},
      {"-0", "0", {}},
      {R"({"a":1,"b":[true,{"c":"d"}]})", R"({"b":[true,{"c":"d"}],"a":1})", {}},
      {R"("1")", "1", {R"((root) modified "1" -> 1)"}},
      {R"("A")", R"("a")", {R"((root) modified "A" -> "a")"}},
      {"true", "false", {"(root) modified true -> false"}},
      {R"({"a.b":1})", R"({"a.b":2})", {"a.b modified 1 -> 2"}},
      // Left keys in left order, then right-only keys in right order.
      {R"({"z":1,"y":2,"x":3})", R"({"w":0,"x":4,"v":9,"z":1})",
       {"y removed 2", "x modified 3 -> 4", "w added 0", "v added 9"}},
      {R"([{"k":[{"m":1}]}])", R"([{"k":[{"m":2}]}])", {"[0].k[0].m modified 1 -> 2"}},
      // An empty key at the root leaves the path empty, so its members are named alone.
      {R"({"":{"a":1}})", R"({"":{"a":2}})", {"a modified 1 -> 2"}},
      {R"({"a":[]})", R"({"a":{}})", {"a modified [] -> {}"}},
  };
  for (const diff_case& c : cases) EXPECT_EQ(diff_lines(c.left, c.right), c.expected) << c.left << " vs " << c.right;
}

// compare works on parsed values, so syntax errors have to stop at the reader. It takes strict
// JSON: a trailing comma and a comment are both refused.
TEST(JsonDiff, InvalidTextsAreRefusedBeforeComparing) {
  EXPECT_FALSE(read_input_document(R"({"a":1,})").ok());
  EXPECT_FALSE(read_input_document("// note\n{}").ok());
  EXPECT_TRUE(read_input_document("\xEF\xBB\xBF {} \xC2\xA0").ok());  // ECMAScript trim removes BOM and NBSP
}

TEST(JsonDiff, WideObjectsMatchMembersByName) {
  // Past the scan limit the lookup uses its index; shuffled order must still match.
  std::string left = "{", right = "{";
  // The right side runs from k199 down to k0 with the same value for each name. Matching by
  // position would report changes throughout, while matching by name leaves only the extra member.
  for (int i = 0; i < 200; ++i) {
    const std::string separator = i ? "," : "";
    left += separator + "\"k" + std::to_string(i) + "\":" + std::to_string(i);
    right += separator + "\"k" + std::to_string(199 - i) + "\":" + std::to_string(199 - i);
  }
  // This literal also carries the right object's closing brace, so only the left one is closed
  // separately.
  right += R"(,"extra":true})";
  left += "}";
  EXPECT_EQ(diff_lines(left, right), lines{"extra added true"});
}

TEST(JsonDiff, SummaryAndRootPath) {
  EXPECT_EQ(summary_text(0), "No differences");
  EXPECT_EQ(summary_text(1), "1 difference found");
  EXPECT_EQ(summary_text(3), "3 differences found");
  EXPECT_EQ(display_path(""), "(root)");
  EXPECT_EQ(display_path("a[0]"), "a[0]");
}

TEST(JsonDiff, DeepestReadableDocumentsCompare) {
  // Exactly the nesting limit of the reader, so both texts must still parse and the comparison
  // must reach the innermost numbers.
  const std::size_t depth = json::kMaxDepth;
  std::string left(depth, '['), right(depth, '[');
  left += "1";
  right += "2";
  left += std::string(depth, ']');
  right += std::string(depth, ']');
  const auto result = diff_lines(left, right);
  ASSERT_EQ(result.size(), 1u);
  // Each level adds "[0]" to the path, three characters. At a depth of 2 the line would be "[0][0]
  // modified 1 -> 2", 2 * 3 + 16 = 22 characters.
  EXPECT_EQ(result[0].size(), depth * 3 + std::string(" modified 1 -> 2").size());
}

TEST(JsonDiff, ValuesBuiltPastTheLimitFailWithAMessage) {
  json::document_builder builder;
  json::value v = json::value::number(1);
  // Wraps the number in kMaxDiffDepth + 2 arrays. Both sides need this depth, since a comparison
  // descends only while both hold arrays; against a shallow value it would end early with a plain
  // modification.
  for (std::size_t i = 0; i <= kMaxDiffDepth + 1; ++i) v = builder.array(std::span<const json::value>(&v, 1));
  json::value w = json::value::number(2);
  for (std::size_t i = 0; i <= kMaxDiffDepth + 1; ++i) w = builder.array(std::span<const json::value>(&w, 1));
  const auto result = compare(v, w);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "Documents are nested too deeply to compare (more than 10000 levels)");
}

TEST(JsonDiff, CardsCarryCompactTextsAndTheListCarriesValues) {
  const auto left = json::parse(R"({"a":{"b":[1,2]},"c":null,"e":[1.0,{"x":"\u00e9"}]})");
  const auto right = json::parse(R"({"a":{"b":[1,3,4]},"c":true,"d":0})");
  ASSERT_TRUE(left.ok() && right.ok());
  const auto entries = compare(left->root(), right->root());
  ASSERT_TRUE(entries.ok());
  // Here every value is a string holding compact JSON, so the quotes inside it are escaped. A
  // modification carries a left and right pair, the other kinds a single value. The member e comes
  // before d because left keys are walked before the right-only ones.
  EXPECT_EQ(json::write(difference_cards_document(*entries).root(), json::layout::compact),
            R"([{"path":"a.b[1]","type":"modified","value":{"left":"2","right":"3"}},)"
            R"({"path":"a.b[2]","type":"added","value":"4"},{"path":"c","type":"added","value":"true"},)"
            R"({"path":"e","type":"removed","value":"[1,{\"x\":\"é\"}]"},{"path":"d","type":"added","value":"0"}])");
  EXPECT_EQ(json::write(differences_document(*entries, *left, *right).root(), json::layout::compact),
            R"([{"path":"a.b[1]","type":"modified","value":{"left":2,"right":3}},)"
            R"({"path":"a.b[2]","type":"added","value":4},{"path":"c","type":"added","value":true},)"
            R"({"path":"e","type":"removed","value":[1,{"x":"é"}]},{"path":"d","type":"added","value":0}])");
}

}  // namespace
}  // namespace vellumtide::tools::diff
