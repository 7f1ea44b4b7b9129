// JsonStats: counts in walk order, string lengths in UTF-16 units, the average depth text
// and the complexity label.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/views/stats/json_stats.h"

using namespace vellumtide;
using namespace vellumtide::views::stats;

// Compares the statistics of small documents with exact figures, then checks the complexity label
// and the deepest document allowed. The figures pass from compute_stats through stats_document to
// compact JSON, so one string comparison covers the numbers, the member names and their order.
// Value types are listed in the order the walk first meets them. The average depth counts the root
// at depth 0: {"a":[true,null]} has values at depths 0, 1, 2 and 2, which gives 5 / 4 = 1.25.
TEST(JsonStats, DocumentsGiveTheirFigures) {
  struct {
    std::string doc;
    std::string stats;
  } const cases[] = {
      {"5", R"({"totalKeys":0,"totalValues":1,"maxDepth":0,"valueTypes":{"number":1},"arrayCount":0,"objectCount":0,)"
            R"("stringLength":0,"numberCount":1,"booleanCount":0,"nullCount":0,"averageDepth":"0.00"})"},
      {R"({"a":[true,null]})",
       R"({"totalKeys":1,"totalValues":4,"maxDepth":2,"valueTypes":{"object":1,"array":1,"boolean":1,"null":1},)"
       R"("arrayCount":1,"objectCount":1,"stringLength":0,"numberCount":0,"booleanCount":1,"nullCount":1,"averageDepth":"1.25"})"},
      {"[]", R"({"totalKeys":0,"totalValues":1,"maxDepth":0,"valueTypes":{"array":1},"arrayCount":1,"objectCount":0,)"
             R"("stringLength":0,"numberCount":0,"booleanCount":0,"nullCount":0,"averageDepth":"0.00"})"},
      // U+1F600 is two UTF-16 units, a lone surrogate one; keys are not counted.
      {"[\"\\ud83d\\ude00\",\"\\ud800\",{\"long key\":\"ab\"}]",
       R"({"totalKeys":1,"totalValues":5,"maxDepth":2,"valueTypes":{"array":1,"string":3,"object":1},"arrayCount":1,)"
       R"("objectCount":1,"stringLength":5,"numberCount":0,"booleanCount":0,"nullCount":0,"averageDepth":"1.00"})"},
      // 2/3 rounds to 0.67; 1/8 is a tie and rounds up.
      {"[0,0]", R"({"totalKeys":0,"totalValues":3,"maxDepth":1,"valueTypes":{"array":1,"number":2},"arrayCount":1,)"
                R"("objectCount":0,"stringLength":0,"numberCount":2,"booleanCount":0,"nullCount":0,"averageDepth":"0.67"})"},
      {"[[[[[[[0]]]]]]]", R"({"totalKeys":0,"totalValues":8,"maxDepth":7,"valueTypes":{"array":7,"number":1},)"
                          R"("arrayCount":7,"objectCount":0,"stringLength":0,"numberCount":1,"booleanCount":0,"nullCount":0,)"
                          R"("averageDepth":"3.50"})"},
      {"[1,2,3,4,5,6,7]", R"({"totalKeys":0,"totalValues":8,"maxDepth":1,"valueTypes":{"array":1,"number":7},)"
                          R"("arrayCount":1,"objectCount":0,"stringLength":0,"numberCount":7,"booleanCount":0,"nullCount":0,)"
                          R"("averageDepth":"0.88"})"},
  };
  // Two figures are easy to miscount. The string length of 5 adds two units for the emoji, one for
  // the lone surrogate and two for "ab", leaving out "long key". Seven numbers at depth 1 under
  // one array average 7 / 8 = 0.875, which is written as 0.88.
  for (const auto& c : cases) {
    const auto doc = json::parse(c.doc);
    ASSERT_TRUE(doc) << c.doc;
    EXPECT_EQ(json::write(stats_document(compute_stats(doc->root())).root(), json::layout::compact), c.stats) << c.doc;
  }
}

TEST(JsonStats, ComplexityFollowsMaxDepth) {
  struct {
    std::uint64_t depth;
    std::string_view label;
  } const cases[] = {{0, "Low"}, {2, "Low"}, {3, "Medium"}, {5, "Medium"}, {6, "High"}};
  for (const auto& c : cases) {
    json_stats s;
    // Only the maximum depth is filled in, so the label must come from it without help from the
    // other counts.
    s.max_depth = c.depth;
    EXPECT_EQ(structure_complexity(s), c.label) << c.depth;
  }
}

TEST(JsonStats, DeepestDocumentWalksWithoutRecursion) {
  const std::string deep = std::string(json::kMaxDepth, '[') + std::string(json::kMaxDepth, ']');
  const auto doc = json::parse(deep);
  ASSERT_TRUE(doc);
  // The outermost array has depth 0, so the innermost of kMaxDepth arrays lies at kMaxDepth - 1.
  EXPECT_EQ(compute_stats(doc->root()).max_depth, json::kMaxDepth - 1);
}
