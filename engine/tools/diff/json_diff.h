#pragma once
// The structural JSON diff: every difference between two values, in the depth-first order
// of one walk, with its location in the diff's own path notation ("a.b[2]", the root "").
// Arrays are compared position by position; a null on one side is an addition or a
// removal, never a modification.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/value.h"
#include "engine/result.h"

namespace vellumtide::tools::diff {

// The walk is iterative; this bounds it for values built deeper than any reader allows.
inline constexpr std::size_t kMaxDiffDepth = json::kMaxDepth;

enum class change_kind { added, removed, modified };

struct entry {
  std::string path;  // empty for the document root
  change_kind type;
  json::value left;   // the value found on the left (removed, modified)
  json::value right;  // the value found on the right (added, modified)
};

// Entries refer to the values they were given; keep their documents alive.
result<std::vector<entry>> compare(const json::value& left, const json::value& right);

std::string_view change_name(change_kind type);

// The path as the list shows it: "(root)" for the empty path.
std::string_view display_path(std::string_view path);

// "No differences", "1 difference found", "3 differences found".
std::string summary_text(std::size_t count);

}  // namespace vellumtide::tools::diff
