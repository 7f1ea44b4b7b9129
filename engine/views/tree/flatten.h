#pragma once
// Flattening: the document walked depth first into the tree's visible rows, under the
// depth and child caps, the expansion set, the listed batches and the search. With a search
// active, children that do not lead to a match are skipped before the child cap counts, so
// the cap counts shown children only; every run of shown children left unlisted gets one
// "more" row in its place. Rows are compact (a value, its parent row and its place there);
// keys and locations are written only for the rows asked for, so a million rows flatten
// without a million strings.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/json/value.h"
#include "engine/views/tree/batches.h"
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
  static constexpr std::uint8_t kMore = 16;  // stands for unlisted children of `value`

  const json::value* value;  // a more row's container
  std::uint32_t parent;      // row of the parent container, kNoParent for the root
  std::uint32_t index;       // place among the parent's children; a more row's batch to list next
  std::uint32_t hidden;      // a more row's count of unlisted shown children
  std::uint16_t level;
  std::uint8_t flags;

  bool has(std::uint8_t flag) const noexcept { return (flags & flag) != 0; }
};

std::vector<flat_row> flatten(const json::value& root, const limits& caps, const expansion_set& expanded,
                              const child_batches& batches, const search_index& search);

// A row with its texts written out: the TreeRow fields. A more row has `more` set, its
// container's location as `path`, and the batch it lists next.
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
  std::size_t more = 0;
  std::size_t batch = 0;
};

std::string key_name_of(std::span<const flat_row> rows, std::size_t row);
std::string path_of(std::span<const flat_row> rows, std::size_t row);
tree_row describe(std::span<const flat_row> rows, std::size_t row);

}  // namespace vellumtide::views::tree
