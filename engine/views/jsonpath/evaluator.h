#pragma once
// The JSONPath evaluator of the query panel: splits a query into segments (segments.h),
// walks the document segment by segment with an explicit stack (so any document depth is
// safe), evaluates filter and script expressions with the safe interpreter, and returns the
// matched values in match order, duplicates included.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/value.h"
#include "engine/result.h"
#include "engine/views/jsonpath/expression.h"
#include "engine/views/jsonpath/lru_cache.h"
#include "engine/views/jsonpath/segments.h"

namespace vellumtide::jsonpath {

// Entries each cache keeps: far more than a session types, small enough to never matter.
inline constexpr std::size_t kCacheCapacity = 4096;
// A query that would report more matches, or take more steps, fails instead of exhausting
// memory or time (`$..*..*..*` on a deep document grows as depth to the third power).
inline constexpr std::size_t kMaxMatches = 10'000'000;
inline constexpr std::uint64_t kMaxSteps = 50'000'000;

inline constexpr std::string_view kInvalidQueryMessage = "Invalid JSONPath expression";
inline constexpr std::string_view kTooManyMatchesMessage = "The query matches too many values";
inline constexpr std::string_view kTooManyStepsMessage = "The query takes too many steps";

struct evaluation_limits {
  std::size_t max_matches = kMaxMatches;
  std::uint64_t max_steps = kMaxSteps;
};

// The query panel's output for a list of matches: two-space indentation, held to the engine's
// output budget (every subtree of a deep document written whole grows with the cube of its
// depth, so a 20 KB document can ask for terabytes).
result<std::string> result_text(const json::value& matches);

class evaluator {
 public:
  explicit evaluator(evaluation_limits limits = {});

  // The matches as an array document (which keeps `doc`'s storage alive). No list, and no
  // error, when the document is null, false, 0 or the empty string.
  result<std::optional<json::document>> evaluate(std::string_view query, const json::document& doc);

  std::size_t cached_queries() { return segments_.size(); }
  std::size_t cached_expressions() { return expressions_.size(); }

 private:
  friend class walk;
  std::shared_ptr<const std::vector<segment>> segments_of(std::string_view query, error& failure);
  result<std::shared_ptr<const expression>> expression_of(const std::string& text);

  evaluation_limits limits_;
  lru_cache<std::vector<segment>> segments_;
  lru_cache<expression> expressions_;
};

}  // namespace vellumtide::jsonpath
