#pragma once
// Mock data: made-up rows for a schema from a seeded random source, so that one schema,
// seed, row count and profile give the same rows every time (date-times apart, which count
// back from the caller's current time).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"

namespace vellumtide::tools::schema {

// The Rows field holds 1..100 rows and starts at 10; generation itself clamps to 1..5000, so a
// caller that is not the field (the CLI) may ask for more.
inline constexpr std::size_t kMinMockRows = 1;
inline constexpr std::size_t kMaxMockRowsField = 100;
inline constexpr std::size_t kDefaultMockRows = 10;
inline constexpr std::size_t kMaxMockRows = 5000;
// A small schema can ask for an enormous amount of data (nested arrays multiply, minItems
// can be huge); generation stops with an error past this many values in all.
inline constexpr std::size_t kMaxMockValues = 1'000'000;

inline constexpr std::string_view kNoSchemaMessage = "Provide a valid schema first";

struct mock_request {
  std::string_view profile = "users";
  double rows = 10;
  double seed = 42;
  std::int64_t now_ms = 0;  // the current time, for date-time strings
};

// The rows as a JSON array. The schema must be an object or an array.
result<json::document> generate_mock(const json::document& schema, const mock_request& request);

// The profile as it appears inside made-up strings: "Sales Team!" gives "sales-team-".
std::string profile_slug(std::string_view profile);

}  // namespace vellumtide::tools::schema
