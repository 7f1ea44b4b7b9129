#pragma once
// JsonStats: one depth-first walk in document order counting what the statistics page shows.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/value.h"

namespace vellumtide::views::stats {

struct json_stats {
  std::uint64_t total_keys = 0;
  std::uint64_t total_values = 0;
  std::uint64_t max_depth = 0;
  // Type names in the order the walk first meets them, with their counts.
  std::vector<std::pair<std::string_view, std::uint64_t>> value_types;
  std::uint64_t array_count = 0;
  std::uint64_t object_count = 0;
  std::uint64_t string_length = 0;  // UTF-16 code units, values only
  std::uint64_t number_count = 0;
  std::uint64_t boolean_count = 0;
  std::uint64_t null_count = 0;
  std::uint64_t depth_sum = 0;  // every value's depth, for the average
};

json_stats compute_stats(const json::value& root);

// The mean depth of all values with exactly two decimals (halves round up), "0" without values.
std::string average_depth_text(const json_stats& s);

// "High" above depth 5, "Medium" above 2, else "Low".
std::string_view structure_complexity(const json_stats& s);

// The JsonStats fields by name plus "averageDepth"; for the page also "typeOrder" (the
// type names in walk order) and "structureComplexity".
json::document stats_document(const json_stats& s, bool for_display = false);

}  // namespace vellumtide::views::stats
