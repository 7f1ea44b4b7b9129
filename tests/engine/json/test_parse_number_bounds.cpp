// The strict parse reads a number only within the text it was given, even when the number
// ends the text and nothing terminates it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/json/parse.h"

namespace vellumtide::json {
namespace {

TEST(ParseNumberBounds, OutOfRangeExponentEndingTheTextStaysInside) {
  // Exactly sized, so reading past the end is caught under AddressSanitizer.
  constexpr std::string_view kText = "22e2222222222220000";
  const auto buffer = std::make_unique<char[]>(kText.size());
  std::memcpy(buffer.get(), kText.data(), kText.size());
  const auto parsed = parse(std::string_view(buffer.get(), kText.size()));
  ASSERT_TRUE(parsed.ok());
  EXPECT_TRUE(std::isinf(parsed->root().as_number()));
}

}  // namespace
}  // namespace vellumtide::json
