/*
 * Decides which keys and primitive values contain the typed text, and sums the hits up per
 * container. The query is normalized once, then tested against each child in a single walk with an
 * explicit stack, where a finished container passes its totals to its parent. Later questions are
 * map lookups keyed by the address of a container's child storage, so an index is good only while
 * the document it was built from stays alive and unchanged. A container without a hit inside gets
 * no entry, which reads as zero or false.
 */
#include "engine/views/tree/search.h"

#include <algorithm>
#include <vector>

#include "engine/json/number_text.h"
#include "engine/text/case_mapping.h"
#include "engine/text/utf.h"
#include "engine/views/tree/value_text.h"

namespace vellumtide::views::tree {
namespace {

bool is_ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

const void* storage_of(const json::value& container) {
  return container.is_array() ? static_cast<const void*>(container.items().data())
                              : static_cast<const void*>(container.members().data());
}

// ascii_ is computed from lowered_, so lowered_ must stay declared first in the class.
search_query::search_query(std::string_view typed)
    : lowered_(text::lower_case(text::trim_js_whitespace(typed))), ascii_(is_ascii(lowered_)) {}

bool search_query::found_in(std::string_view wtf8) const {
  if (lowered_.empty()) return false;
  if (is_ascii(wtf8)) {
    // Lower-casing ASCII gives ASCII, so a query with other letters cannot be found.
    if (!ascii_) return false;
    // Only the text's side is folded, since the query is already in lower case; this spares a
    // lowered copy of the text.
    return std::search(wtf8.begin(), wtf8.end(), lowered_.begin(), lowered_.end(),
                       [](char a, char b) { return ascii_lower(a) == b; }) != wtf8.end();
  }
  return text::lower_case(wtf8).find(lowered_) != std::string::npos;
}

bool search_query::own_match(std::string_view key, const json::value& v) const {
  if (lowered_.empty()) return false;
  if (found_in(key)) return true;
  switch (v.type()) {
    case json::kind::null: return found_in("null");
    case json::kind::boolean: return found_in(v.as_bool() ? "true" : "false");
    case json::kind::number: {
      char digits[json::kMaxNumberText];
      return found_in(std::string_view(digits, json::write_number(digits, v.as_number())));
    }
    case json::kind::string: return found_in(v.as_string());
    default: return false;
  }
}

search_index::search_index(const json::value& root, search_query query) : query_(std::move(query)) {
  if (query_.empty() || !root.is_container() || root.size() == 0) return;
  struct frame {
    const json::value* container;
    std::size_t next = 0;
    entry found{};
    bool own = false;  // the container's own (key) match, seen by its parent
  };
  std::vector<frame> stack{{&root}};
  std::string key;
  while (!stack.empty()) {
    frame& top = stack.back();
    const json::value& c = *top.container;
    if (top.next == c.size()) {
      // The frame is copied because pop_back destroys what top refers to; c stays valid, as it
      // refers to the document's value and not to the frame.
      const frame done = top;
      stack.pop_back();
      if (done.found.flags != 0) entries_.emplace(storage_of(c), done.found);
      if (stack.empty()) continue;
      entry& parent = stack.back().found;
      // With query x, {"ax": {"x": 1}} gives the root two matches within but one matching child,
      // since ax was already counted for its own name. In {"a": {"x": 1}} a has no own match, so
      // it becomes a matching child here, and the root leads to a match without getting
      // kChildMatches.
      parent.matches_within += done.found.matches_within;
      if ((done.found.flags & kLeadsToMatch) != 0) {
        parent.flags |= kLeadsToMatch;
        // An own match was counted when the child was visited.
        if (!done.own) ++parent.matching_children;
      }
      continue;
    }
    const std::size_t i = top.next++;
    const json::value& child = c.is_array() ? c.items()[i] : c.members()[i].value();
    const bool own = c.is_array() ? query_.own_match(key = index_text(i), child)
                                  : query_.own_match(c.members()[i].name(), child);
    if (own) {
      top.found.flags |= kChildMatches | kLeadsToMatch;
      ++top.found.matching_children;
      ++top.found.matches_within;
    }
    // This push may move the stack's frames and leave top dangling, so everything recorded in top
    // comes before it.
    if (child.is_container() && child.size() > 0) stack.push_back({&child, 0, {}, own});
  }
}

const search_index::entry* search_index::entry_of(const json::value& v) const {
  if (!v.is_container() || v.size() == 0) return nullptr;
  const auto it = entries_.find(storage_of(v));
  return it == entries_.end() ? nullptr : &it->second;
}

bool search_index::subtree_match(std::string_view key, const json::value& v) const {
  if (query_.empty()) return true;
  return query_.own_match(key, v) || leads_to_match(v);
}

bool search_index::direct_child_match(const json::value& v) const {
  const entry* e = entry_of(v);
  return e != nullptr && (e->flags & kChildMatches) != 0;
}

bool search_index::leads_to_match(const json::value& v) const {
  const entry* e = entry_of(v);
  return e != nullptr && (e->flags & kLeadsToMatch) != 0;
}

std::size_t search_index::matching_children(const json::value& v) const {
  const entry* e = entry_of(v);
  return e == nullptr ? 0 : e->matching_children;
}

std::size_t search_index::matches_within(const json::value& v) const {
  const entry* e = entry_of(v);
  return e == nullptr ? 0 : e->matches_within;
}

std::size_t search_index::match_count(const json::value& root) const {
  if (query_.empty()) return 0;
  // The walk tests children only, so the root is tested here under the key "root": query oo scores
  // one on it whatever the document holds.
  return (query_.own_match(kRootKey, root) ? 1 : 0) + matches_within(root);
}

}  // namespace vellumtide::views::tree
