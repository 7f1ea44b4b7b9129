/*
 * Checks the tests a document goes through before it is shown: size and name limits, strings that
 * look like markup, and the notices raised from both. The structural check takes raw text and
 * gives a verdict with a reason, and the markup check works on single strings or on a parsed tree.
 * The background check takes text too but keeps state between runs, so its result depends on the
 * calls before it. The helpers build documents that sit exactly on a limit or one step past it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/parse.h"
#include "engine/workspace/markup_check.h"
#include "engine/workspace/structural_check.h"

using namespace vellumtide::workspace;

namespace {

// Starts with a space because it is appended directly to each reason.
const std::string kSuffix = " Please check your JSON and try again. Or use the JSON Fixer to fix your JSON.";

// Puts the inner text inside the deepest array, one level below it.
std::string nested_arrays(std::size_t levels, std::string_view inner = "") {
  return std::string(levels, '[') + std::string(inner) + std::string(levels, ']');
}

// The comma goes in front of all elements but the first; zero elements give "[]".
std::string array_of(std::size_t n) {
  std::string s = "[";
  for (std::size_t i = 0; i < n; ++i) s += i ? ",0" : "0";
  return s + "]";
}

// Numbered names (k0, k1 and so on) keep the keys distinct, so the count does not depend on how
// duplicates are treated.
std::string object_of(std::size_t n) {
  std::string s = "{";
  for (std::size_t i = 0; i < n; ++i) s += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
  return s + "}";
}

}  // namespace

// Depth starts at 0 for the root: 65 nested arrays put the innermost at level 64, which passes,
// while a 1 inside it sits at level 65 and fails. The length and key limits are inclusive too.
// Disallowed names must match whole and in case, so "Prototype" and "prototypes" pass.
TEST(StructuralCheck, LimitsAndReasons) {
  const struct {
    std::string text;
    std::string reason;  // empty when the check passes
  } cases[] = {
      {nested_arrays(65), ""},
      {nested_arrays(66), "JSON nesting exceeds 64 levels" + kSuffix},
      {nested_arrays(65, "1"), "JSON nesting exceeds 64 levels" + kSuffix},
      {array_of(250000), ""},
      {array_of(250001), "JSON array length exceeds 250000" + kSuffix},
      {object_of(20000), ""},
      {object_of(20001), "JSON object has too many keys (max 20000)" + kSuffix},
      {R"({"a":[{"constructor":1}]})", "Disallowed property name \"constructor\"" + kSuffix},
      {R"({"__proto__":{}})", "Disallowed property name \"__proto__\"" + kSuffix},
      {R"({"Prototype":1,"prototypes":2})", ""},
      // Document order decides which limit is reported first.
      {R"({"prototype":)" + nested_arrays(70) + "}", "Disallowed property name \"prototype\"" + kSuffix},
      {R"({"a":)" + nested_arrays(70) + R"(,"prototype":1})", "JSON nesting exceeds 64 levels" + kSuffix},
      {"{bad}", "Invalid JSON!" + kSuffix},
  };
  for (const auto& c : cases) {
    const structural_check_result r = structural_check(c.text);
    // Only the start of the text is shown on failure, since the largest cases run to hundreds of
    // thousands of characters.
    EXPECT_EQ(r.ok, c.reason.empty()) << c.text.substr(0, 60);
    EXPECT_EQ(r.reason, c.reason) << c.text.substr(0, 60);
  }
}

// A million unclosed brackets are reported as invalid JSON, not as too deep, because the text has
// to parse before the limits apply. For 9000 closed levels only the failure is checked, not its
// reason.
TEST(StructuralCheck, DeepDocumentsFailCleanly) {
  const structural_check_result r = structural_check(std::string(1'000'000, '['));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.reason, "Invalid JSON!" + kSuffix);
  EXPECT_FALSE(structural_check(nested_arrays(9000)).ok);
}

// The first text needs an explicit length, as a view made from the literal alone would end at the
// zero byte. A script tag needs a space, slash or bracket after its name, "javascript" needs a
// colon, and an attribute needs letters between "on" and the equals sign. Case does not matter.
TEST(MarkupCheck, Patterns) {
  const struct {
    std::string_view text;
    bool markup;
  } cases[] = {
      {std::string_view("a\0b", 3), true},
      {"<script>alert(1)</script>", true},
      {"<SCRIPT src=x>", true},
      {"<script/", true},
      {"<scripts>", false},
      {"<script", false},
      {"javascript:void(0)", true},
      {"JavaScript \t :x", true},
      {"javascript", false},
      {"<img onerror=alert(1)>", true},
      {"x ONLOAD = y", true},
      {"on=1", false},
      {"button onclick", false},
      {"cron=5", false},  // "on" inside a word is not an attribute
      {"2on=1", false},
      {"-onx=1", true},
      {"plain text", false},
  };
  for (const auto& c : cases) EXPECT_EQ(looks_like_markup(c.text), c.markup) << c.text;
}

// With 64 arrays the string sits at level 64 and is still looked at; one more array puts it out of
// reach. Member names are not searched.
TEST(MarkupCheck, LooksAtStringValuesOnlyDownToDepth64) {
  const auto names_only = vellumtide::json::parse(R"({"<script>": 1})");
  EXPECT_FALSE(has_markup_strings(names_only->root()));
  const auto deep = vellumtide::json::parse(nested_arrays(65, R"("<script>")"));
  EXPECT_FALSE(has_markup_strings(deep->root()));
  const auto shallow = vellumtide::json::parse(nested_arrays(64, R"("<script>")"));
  EXPECT_TRUE(has_markup_strings(shallow->root()));
}

// One object serves the whole test and each call builds on the state left by the one before, so
// the calls cannot be reordered.
TEST(BackgroundCheck, RaisesEachReasonOnceAndTheMarkupNoticeUntilCleared) {
  background_check check;
  const auto warned = check.run("{bad");
  ASSERT_TRUE(warned);
  EXPECT_EQ(warned->kind, notice_kind::warning);
  EXPECT_FALSE(check.run("{bad, worse"));  // same reason: not again
  EXPECT_FALSE(check.run("[1]"));
  EXPECT_TRUE(check.run("{bad"));  // valid in between: raised again

  const auto markup = check.run(R"(["<script>alert(1)</script>"])");
  ASSERT_TRUE(markup);
  EXPECT_EQ(markup->kind, notice_kind::information);
  EXPECT_EQ(markup->text,
            "JSON contains strings that resemble HTML or scripts. The viewer escapes output; only share data you "
            "trust.");
  // The text differs from the last one, but the notice stays silent while markup is still present.
  EXPECT_FALSE(check.run(R"(["<script>alert(1)</script>", 2])"));
  // A document without markup raises nothing and resets the notice, which lets the next call raise
  // it again.
  EXPECT_FALSE(check.run("[2]"));
  EXPECT_TRUE(check.run(R"(["javascript:x"])"));
}
