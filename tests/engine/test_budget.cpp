/*
 * Checks that output and memory limits end in a refusal or an error value at the exact boundary.
 */
#include <gtest/gtest.h>

#include <limits>
#include <new>
#include <vector>

#include "engine/budget.h"

using namespace vellumtide;

TEST(Budget, SpendingStopsAtTheLimitWithoutWrappingAround) {
  struct step {
    std::size_t bytes;
    bool fits;
  };
  // 60 and 40 use up the 100 exactly, and 0 more still fits. The refused 1 leaves the budget
  // exceeded, so even 0 fails afterwards.
  const std::vector<step> steps{{60, true}, {40, true}, {0, true}, {1, false}, {0, false}};
  output_budget budget(100);
  for (const step& s : steps) EXPECT_EQ(budget.spend(s.bytes), s.fits) << s.bytes;

  output_budget huge(100);
  EXPECT_FALSE(huge.spend(std::numeric_limits<std::size_t>::max()));
  EXPECT_TRUE(huge.exceeded());
}

TEST(Budget, AllocationFailuresBecomeAnError) {
  const auto failed = within_memory([]() -> result<int> { throw std::bad_alloc(); });
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().kind, error_kind::out_of_memory);
  EXPECT_EQ(failed.error().message, out_of_memory().message);
  EXPECT_EQ(*within_memory([]() -> result<int> { return 7; }), 7);
}

TEST(Budget, BoundedTextRefusesToGrowPastItsLimit) {
  bounded_text text(4);
  text.put("abc");
  EXPECT_THROW(text.put("de"), output_overflow);
  // The refused "de" added nothing, not even its first letter, so one byte is still free.
  text.put('d');
  EXPECT_EQ(text.text(), "abcd");
  EXPECT_THROW(text.spaces(1), output_overflow);
}
