// Hostile queries and documents: each ends with a result or an error, never a crash, a hang
// or memory without bound.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/value.h"
#include "engine/views/jsonpath/expression_parser.h"
#include "jsonpath_cases.h"

using namespace jsonpath_cases;
namespace jp = vellumtide::jsonpath;

namespace {

// Builds oversized queries and documents from repeated fragments and checks that the evaluator
// answers each with a result or a specific error. The helpers produce the text, such as nested
// arrays, long paths or chains of assignments, and the tests pass it to the evaluator directly or
// through run. Where a message may continue with further detail, starts cuts the answer to the
// length of the expected prefix before comparing. The cases cover document depth, result size,
// match and step counts, regular expressions, expression depth and string length.
std::string repeat(std::string_view s, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

std::string deep_arrays(std::size_t depth) { return repeat("[", depth) + repeat("]", depth); }

std::string starts(std::string_view text, std::size_t n) { return std::string(text.substr(0, n)); }

}  // namespace

TEST(JsonPathLimits, DeepestDocumentsWalkWithoutRecursion) {
  jp::evaluator evaluator;
  const std::string deep = deep_arrays(vellumtide::json::kMaxDepth);
  const auto doc = vellumtide::json::parse(deep);
  ASSERT_TRUE(doc.ok());
  const auto all = evaluator.evaluate("$..*", *doc);
  ASSERT_TRUE(all.ok() && *all);
  // The outermost array is the root, which $..* does not return, so kMaxDepth nested arrays give
  // one match fewer.
  EXPECT_EQ((*all)->root().size(), vellumtide::json::kMaxDepth - 1);
  EXPECT_EQ(run(evaluator, "$..[?(@..[?(@)])]", deep), "[]");
  EXPECT_EQ(run(evaluator, "$..[?(@.length === 0)]..*", deep), "[]");
  // Each match prints as one character plus a comma. The two brackets are added and the comma
  // missing after the last match is taken off.
  EXPECT_EQ(run(evaluator, "$..*~", deep).size(), 2 + 2 * (vellumtide::json::kMaxDepth - 1) - 1);
  EXPECT_EQ(run(evaluator, "$..[?(@.x == 1)]", deep), "[]");
}

TEST(JsonPathLimits, ResultTextStaysWithinTheOutputBudget) {
  // Every subtree of 9,999 nested arrays written out whole is terabytes of indented text.
  jp::evaluator evaluator;
  const auto doc = vellumtide::json::parse(deep_arrays(9999));
  ASSERT_TRUE(doc.ok());
  const auto all = evaluator.evaluate("$..*", *doc);
  ASSERT_TRUE(all.ok() && *all);
  const auto text = jp::result_text((*all)->root());
  // Evaluation succeeds because it only has to find the matches; the limit applies when they are
  // written out as text.
  ASSERT_FALSE(text.ok());
  EXPECT_EQ(text.error().message, "The query's result would be larger than 1 GiB, the most this program writes");
  const auto nested = vellumtide::json::parse("[[1]]");
  const auto first = evaluator.evaluate("$[0]", *nested);
  ASSERT_TRUE(first.ok() && *first);
  EXPECT_EQ(jp::result_text((*first)->root()).value(), "[\n  [\n    1\n  ]\n]");
}

TEST(JsonPathLimits, RunawayQueriesFailWithAMessage) {
  // The same limits as the defaults, scaled down so the test stays quick.
  jp::evaluator evaluator(jp::evaluation_limits{100'000, 2'000'000});
  const std::string deep = deep_arrays(600);
  // 600 nested arrays give 599 * 598 / 2 = 179,101 pairs of an array and one nested inside it,
  // above the limit of 100,000.
  EXPECT_EQ(run(evaluator, "$..*..*", deep), "error: " + std::string(jp::kTooManyMatchesMessage));
  // The filter accepts nothing here, so the work runs out of steps rather than matches.
  EXPECT_EQ(run(evaluator, "$..*..*..[?(@ === 1)]", deep), "error: " + std::string(jp::kTooManyStepsMessage));
}

TEST(JsonPathLimits, HugeUnionsAndLongQueries) {
  jp::evaluator evaluator;
  std::string indices;
  for (int i = 0; i < 100000; ++i) indices += (i ? "," : "") + std::to_string(i % 3);
  // Repeated indices are kept: 100,000 single digits, 99,999 commas and two brackets make 200,001
  // characters.
  EXPECT_EQ(run(evaluator, "$[" + indices + "]", "[7,8,9]").size(), 2 + 100000 * 2 - 1);
  EXPECT_EQ(run(evaluator, "$" + repeat(".a", 50000), R"({"a":{"a":1}})"), "[]");
  EXPECT_EQ(run(evaluator, "$" + repeat("[", 50000), "[1]"), "[]");
  EXPECT_EQ(run(evaluator, "$" + repeat("^", 50000), "[1]"), "[]");
  EXPECT_EQ(starts(run(evaluator, "$" + repeat("[?(@)", 5000), "[1]"), 6), "error:");
}

TEST(JsonPathLimits, CatastrophicRegularExpressionsFail) {
  jp::evaluator evaluator;
  const std::string doc = R"([")" + repeat("a", 5000) + R"(b"])";
  // The nested repeats can divide 5,000 letters in a huge number of ways before the final b rules
  // out a match, so the matcher has to give up by itself. The second pattern checks the same
  // through match().
  EXPECT_EQ(run(evaluator, "$[?(@ =~ /^(a+)+$/)]", doc),
            "error: jsonPath: Regular expression is too complex for this text: @ =~ /^(a+)+$/");
  EXPECT_EQ(run(evaluator, "$[?(@.match(/^(a|a?)+$/))]", doc),
            "error: jsonPath: Regular expression is too complex for this text: @.match(/^(a|a?)+$/)");
}

TEST(JsonPathLimits, DeepExpressionsFailToParse) {
  jp::evaluator evaluator;
  const std::string too_deep = std::string("error: ") + std::string(jp::kTooDeepMessage);
  EXPECT_EQ(starts(run(evaluator, "$[?(" + repeat("(", 10000) + "1" + repeat(")", 10000) + ")]", "[1]"), too_deep.size()),
            too_deep);
  EXPECT_EQ(starts(run(evaluator, "$[?(" + repeat("!", 10000) + "1)]", "[1]"), too_deep.size()), too_deep);
  EXPECT_EQ(starts(run(evaluator, "$[?(" + repeat("[", 10000) + ")]", "[1]"), too_deep.size()), too_deep);
  EXPECT_EQ(starts(run(evaluator, "$[?(1" + repeat(" ? 1 : 1", 10000) + ")]", "[1]"), too_deep.size()), too_deep);
  // A chain of + looks flat but nests to the left, one level for each operator, so it reaches the
  // depth limit as brackets do. The 20,001 list elements below are siblings and add no depth.
  EXPECT_EQ(starts(run(evaluator, "$[?(1" + repeat("+1", 5000) + ")]", "[1]"), too_deep.size()), too_deep);
  // Long but shallow expressions are fine.
  EXPECT_EQ(run(evaluator, "$[?(@ == 2" + repeat(" || @ == 2", 300) + ")]", "[1,2]"), "[2]");
  EXPECT_EQ(run(evaluator, "$[?([" + repeat("1,", 20000) + "1].length > 1)]", "[1]"), "[1]");
}

TEST(JsonPathLimits, GrowingStringsStopAtTheLengthLimit) {
  jp::evaluator evaluator;
  const std::string invalid_length = "error: jsonPath: " + std::string(jp::kInvalidStringLength);
  // Eight characters doubled 40 times would be 2^43 characters, so the limit has to stop the
  // growth on the way.
  const std::string doubling = "s = 'xxxxxxxx'" + repeat(", s = s + s", 40);
  EXPECT_EQ(starts(run(evaluator, "$[?(" + doubling + ")]", "[1]"), invalid_length.size()), invalid_length);
  EXPECT_EQ(starts(run(evaluator, "$[?('ab'.repeat(1e9))]", "[1]"), invalid_length.size()), invalid_length);
  EXPECT_EQ(starts(run(evaluator, "$[?('ab'.padStart(1e12))]", "[1]"), invalid_length.size()), invalid_length);
  // Each step only makes a two-element list, but as text the final value would hold 2^41 numbers.
  // The limit must therefore also apply while a list is turned into a string.
  const std::string lists = "a = [1, 2]" + repeat(", a = [a, a]", 40) + ", a + ''";
  EXPECT_EQ(starts(run(evaluator, "$[?(" + lists + ")]", "[1]"), invalid_length.size()), invalid_length);
  const std::string nesting = "a = 1" + repeat(", a = [a]", 3000) + ", a + ''";
  // The text of this value would be just "1", so it is the 3,000 levels of nesting that fail, not
  // the length.
  EXPECT_EQ(run(evaluator, "$[?(" + nesting + ")]", "[1]"),
            "error: jsonPath: Maximum call stack size exceeded: " + nesting);
}
