#pragma once
// The tree's expansion set: quoted-form locations of expanded containers. Expand all is held
// as "every container up to a level" plus the locations closed since, so expanding a
// document of a million containers stores no million strings; the set is written out in
// full only when it has to outlive its document.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/json/value.h"

namespace vellumtide::views::tree {

struct location_hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using location_set = std::unordered_set<std::string, location_hash, std::equal_to<>>;

class expansion_set {
 public:
  expansion_set();  // holds `$` alone

  // `level` is the location's level (its segment count).
  bool contains(std::string_view location, std::size_t level) const;
  void insert(std::string_view location, std::size_t level);
  void erase(std::string_view location, std::size_t level);

  // Every container of `root` at levels 0..`level`.
  void expand_all(std::size_t level);
  void collapse_all();

  // True when contains() can answer for some location without looking at it: the
  // flattening then builds locations only when they matter.
  bool needs_locations() const noexcept { return !listed_.empty() || !closed_.empty(); }
  bool all_within(std::size_t level) const noexcept { return all_up_to_ && level <= *all_up_to_; }

  // Lists "every container up to a level" of the document it was made for, so the set
  // keeps its meaning for a new document.
  void write_out(const json::value& root);

 private:
  std::optional<std::size_t> all_up_to_;
  location_set listed_;  // expanded beyond the "all" part
  location_set closed_;  // closed within the "all" part
};

}  // namespace vellumtide::views::tree
