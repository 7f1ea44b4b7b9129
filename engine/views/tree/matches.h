#pragma once
// Stepping through the search's matches in document order (depth first, a container before
// its children), from any location and around the ends. Values with an own match are the
// matches; subtrees without one are passed over whole by the search index.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/value.h"
#include "engine/views/tree/batches.h"
#include "engine/views/tree/expansion.h"
#include "engine/views/tree/limits.h"
#include "engine/views/tree/search.h"

namespace vellumtide::views::tree {

struct match_step {
  std::string location;  // quoted form
  std::size_t ordinal;   // 1 for the first match in document order
};

// The first match after `from` (before it when `forward` is false), wrapping around; nothing
// without a match. A location that names no value counts as the root.
std::optional<match_step> step_match(const json::value& root, const search_index& search, std::string_view from,
                                     bool forward);

// Opens the way to the value at `location` and lists the batches that hold it, down to the
// depth cap. Answers the location of the row that shows it: the value itself, or the
// truncated container that holds it.
std::string reveal(const json::value& root, const search_index& search, const limits& caps,
                   std::string_view location, expansion_set& expanded, child_batches& batches);

}  // namespace vellumtide::views::tree
