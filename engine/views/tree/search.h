#pragma once
// The tree's search: the query trimmed and lower-cased, matched against keys and primitive
// values. `search_index` answers subtree and direct-child matches, and how many children and
// matches lie below, for every container of a document from one bottom-up walk, so neither
// the flattening nor a step to the next match walks a subtree twice.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/json/value.h"

namespace vellumtide::views::tree {

inline constexpr std::string_view kRootKey = "root";

class search_query {
 public:
  search_query() = default;
  explicit search_query(std::string_view typed);

  bool empty() const noexcept { return lowered_.empty(); }
  const std::string& text() const noexcept { return lowered_; }

  // True when the text, lower-cased, contains the query.
  bool found_in(std::string_view wtf8) const;
  // The own match of (key, value): the key, or a primitive's text; never a container's value.
  bool own_match(std::string_view key, const json::value& v) const;

 private:
  std::string lowered_;
  bool ascii_ = true;
};

class search_index {
 public:
  search_index() = default;
  // Walks the whole document once; nothing is recorded for an empty query.
  search_index(const json::value& root, search_query query);

  bool active() const noexcept { return !query_.empty(); }
  const search_query& query() const noexcept { return query_; }
  bool own_match(std::string_view key, const json::value& v) const { return query_.own_match(key, v); }
  // True for an empty query; otherwise own match or a child with a subtree match.
  bool subtree_match(std::string_view key, const json::value& v) const;
  // A non-empty query and some direct child with an own match.
  bool direct_child_match(const json::value& v) const;
  // Some value strictly inside the container has an own match.
  bool leads_to_match(const json::value& v) const;
  // Children of the container with a subtree match.
  std::size_t matching_children(const json::value& v) const;
  // Own matches strictly inside the value.
  std::size_t matches_within(const json::value& v) const;
  // Own matches in the whole document, the root's own included.
  std::size_t match_count(const json::value& root) const;

 private:
  static constexpr std::uint8_t kLeadsToMatch = 1;
  static constexpr std::uint8_t kChildMatches = 2;
  struct entry {
    std::uint8_t flags = 0;
    std::size_t matching_children = 0;
    std::size_t matches_within = 0;
  };
  const entry* entry_of(const json::value& v) const;

  search_query query_;
  // Containers that lead to a match, by their storage (distinct for every non-empty container).
  std::unordered_map<const void*, entry> entries_;
};

// Where a container's children live: a key for the search index and the tree's memory.
const void* storage_of(const json::value& container);

}  // namespace vellumtide::views::tree
