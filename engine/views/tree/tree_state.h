#pragma once
// One tree view over one document: the expansion set, the performance mode and the search,
// with the flattened rows kept until one of them changes. The set outlives documents: a new
// document keeps the state of every location that still exists.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/value.h"
#include "engine/views/tree/batches.h"
#include "engine/views/tree/expansion.h"
#include "engine/views/tree/flatten.h"
#include "engine/views/tree/limits.h"
#include "engine/views/tree/search.h"

namespace vellumtide::views::tree {

// A step to a match: where it is, the row that shows it (itself, or the truncated container
// holding it), and its place among all matches.
struct match_answer {
  std::string match;
  std::string shown;
  std::size_t ordinal = 0;
  std::size_t count = 0;
};

class tree_state {
 public:
  // No document, or a document that is the single value null, shows no rows.
  explicit tree_state(std::optional<json::document> doc = std::nullopt);

  void set_document(std::optional<json::document> doc);
  void set_performance_mode(bool on);
  // Runs the search expansion when the trimmed query is not empty.
  void set_search(std::string_view typed);

  // Toggling a truncated or unknown location, or a primitive, does nothing.
  void toggle(std::string_view location);
  void expand(std::string_view location);
  void collapse(std::string_view location);
  void expand_all();
  void collapse_all();
  // Lists one more batch of the container's shown children.
  void show_batch(std::string_view location, std::size_t batch);
  // Moves from `from` to the next (or previous) match and reveals it; nothing without matches.
  std::optional<match_answer> step_match(std::string_view from, bool forward);

  bool has_document() const noexcept { return doc_.has_value(); }
  bool searching() const noexcept { return !query_.empty(); }
  const json::document* document() const noexcept { return doc_ ? &*doc_ : nullptr; }
  const limits& caps() const noexcept { return caps_; }
  const std::vector<flat_row>& rows();
  std::size_t node_count() const noexcept { return node_count_; }
  std::size_t depth() const noexcept { return depth_; }
  // Own matches of the search in the whole document; 0 without a search.
  std::size_t match_count();
  // The row showing this location, if it is visible.
  std::optional<std::size_t> row_of(std::string_view location);

 private:
  void measure();
  void search_expansion();
  const search_index& index();

  std::optional<json::document> doc_;
  limits caps_ = kPerformanceLimits;
  expansion_set expanded_;
  child_batches batches_;
  search_query query_;
  search_index index_;
  std::vector<flat_row> rows_;
  bool rows_stale_ = true;
  std::size_t node_count_ = 0;
  std::size_t depth_ = 0;
};

}  // namespace vellumtide::views::tree
