#pragma once
// Flattening: the document walked depth first into the tree's visible rows, under the
// depth and child caps, the expansion set and the search. Rows are compact (a value, its
// parent row and its place there); keys and locations are written only for the rows asked
// for, so a million rows flatten without a million strings.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/json/value.h"
#include "engine/views/tree/expansion.h"
#include "engine/views/tree/limits.h"
#include "engine/views/tree/search.h"

namespace vellumtide::views::tree {

struct flat_row {
  static constexpr std::uint32_t kNoParent = 0xFFFFFFFF;
  static constexpr std::uint8_t kComplex = 1;
  static constexpr std::uint8_t kExpanded = 2;
  static constexpr std::uint8_t kTruncated = 4;
  static constexpr std::uint8_t kMatches = 8;

  const json::value* value;
  std::uint32_t parent;  // row of the parent container, kNoParent for the root
  std::uint32_t index;   // place among the parent's children
  std::uint32_t level;
  std::uint8_t flags;

  bool has(std::uint8_t flag) const noexcept { return (flags & flag) != 0; }
};

std::vector<flat_row> flatten(const json::value& root, const limits& caps, const expansion_set& expanded,
                              const search_index& search);

// A row with its texts written out: the TreeRow fields.
struct tree_row {
  std::string key_name;  // the member key, the index as text, or "root"
  std::string path;      // quoted form
  std::size_t level = 0;
  bool is_complex = false;
  bool is_expanded = false;
  std::size_t child_count = 0;
  bool truncated = false;
  bool matches_search = false;
  const json::value* value = nullptr;
};

std::string key_name_of(std::span<const flat_row> rows, std::size_t row);
std::string path_of(std::span<const flat_row> rows, std::size_t row);
tree_row describe(std::span<const flat_row> rows, std::size_t row);

}  // namespace vellumtide::views::tree
