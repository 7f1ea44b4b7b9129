/*
 * Moves between matches by editing a way, the list of container and child place from the root
 * down, where an empty way means the root itself. step_match() turns a location into a way, lets
 * walker move it to the next or previous match, then writes out its location and ordinal. reveal()
 * follows a way too, but changes the expansion set and the batches so that flatten() gives the
 * target a row. Its counting of shown children must therefore stay in step with flatten().
 */
#include "engine/views/tree/matches.h"

#include <vector>

#include "engine/views/location/location.h"
#include "engine/views/tree/value_text.h"

namespace vellumtide::views::tree {
namespace {

// One step down the way to a value: the container and the child's place in it.
struct step {
  const json::value* container;
  std::size_t index;
};
using way = std::vector<step>;

const json::value& child_at(const json::value& c, std::size_t i) {
  return c.is_array() ? c.items()[i] : c.members()[i].value();
}

std::string key_of(const json::value& c, std::size_t i) {
  return c.is_array() ? index_text(i) : std::string(c.members()[i].name());
}

// The steps from the root to the value at `location`, or nothing.
std::optional<way> way_to(const json::value& root, std::string_view location) {
  const auto segments = location::split_quoted(location);
  // Once the whole location resolves, the array indexes in its segments can be used below without
  // a range check.
  if (!segments || location::resolve(root, location) == nullptr) return std::nullopt;
  way out;
  const json::value* at = &root;
  for (const auto& s : *segments) {
    std::size_t index = s.index;
    if (!s.is_index) {
      // The member is found by address, not by name, so among duplicate names the way takes the
      // one resolve() picks.
      const json::value* target = location::resolve(root, location.substr(0, s.end));
      const auto members = at->members();
      // The member count serves as the mark for not found.
      index = members.size();
      for (std::size_t i = 0; i < members.size(); ++i) {
        if (&members[i].value() == target) index = i;
      }
      if (index == members.size()) return std::nullopt;
    }
    out.push_back({at, index});
    at = &child_at(*at, index);
  }
  return out;
}

class walker {
 public:
  walker(const json::value& root, const search_index& search) : root_(root), search_(search) {}

  bool own(const way& w) const {
    // The root has no container to take a key from, so it is tested under its fixed key.
    if (w.empty()) return search_.own_match(kRootKey, root_);
    const step& s = w.back();
    return search_.own_match(key_of(*s.container, s.index), child_at(*s.container, s.index));
  }
  const json::value& value_at(const way& w) const {
    return w.empty() ? root_ : child_at(*w.back().container, w.back().index);
  }

  // The first match strictly inside the value at `w`, in document order.
  bool first_inside(way& w) const {
    // Each round goes one container deeper. Descent starts only when a match is known to lie
    // inside, so on false the way is left as it came.
    while (search_.leads_to_match(value_at(w))) {
      const json::value& c = value_at(w);
      for (std::size_t i = 0; i < c.size(); ++i) {
        w.push_back({&c, i});
        if (own(w)) return true;
        if (search_.leads_to_match(child_at(c, i))) break;
        w.pop_back();
      }
    }
    return false;
  }

  // The last match strictly inside the value at `w`, in document order.
  bool last_inside(way& w) const {
    while (search_.leads_to_match(value_at(w))) {
      const json::value& c = value_at(w);
      std::size_t i = c.size();
      while (i-- > 0) {
        w.push_back({&c, i});
        // Tested before the child's own match, the reverse of first_inside(): matches inside a
        // container come after it, so the last one is found deeper down.
        if (search_.leads_to_match(child_at(c, i))) break;
        if (own(w)) return true;
        w.pop_back();
      }
    }
    return false;
  }

  // Looks inside the value, then at the later siblings of it and of each ancestor, and finally
  // wraps to the root. A lone match is thus its own successor.
  bool next(way& w) const {
    if (first_inside(w)) return true;
    while (!w.empty()) {
      // A copy, since pop_back() destroys the element.
      const step s = w.back();
      w.pop_back();
      for (std::size_t i = s.index + 1; i < s.container->size(); ++i) {
        w.push_back({s.container, i});
        if (own(w) || first_inside(w)) return true;
        w.pop_back();
      }
    }
    return own(w) || first_inside(w);
  }

  // Tries earlier siblings from the nearest back, each from its last inner match to itself.
  // Matches inside the starting value come after it, so they are reached only by wrapping around.
  bool previous(way& w) const {
    while (!w.empty()) {
      const step s = w.back();
      w.pop_back();
      for (std::size_t i = s.index; i-- > 0;) {
        w.push_back({s.container, i});
        if (last_inside(w) || own(w)) return true;
        w.pop_back();
      }
      // A container precedes its children, so it is tried once its earlier children are used up.
      if (own(w)) return true;
    }
    return last_inside(w) || own(w);
  }

  // Matches before the value at `w` in document order, plus one.
  std::size_t ordinal(const way& w) const {
    std::size_t before = 0;
    way prefix;
    for (const step& s : w) {
      // Each ancestor comes before the value and counts if it matches.
      if (own(prefix)) ++before;
      for (std::size_t i = 0; i < s.index; ++i) {
        prefix.push_back({s.container, i});
        if (own(prefix)) ++before;
        // Whole subtrees are added without a walk. If only the root's child 0 matches before the
        // value, with 3 more matches within it, the ordinal is 1 + 3 + 1 = 5.
        before += search_.matches_within(child_at(*s.container, i));
        prefix.pop_back();
      }
      prefix.push_back(s);
    }
    return before + 1;
  }

  std::string location_of(const way& w) const {
    std::string out(location::kRoot);
    for (const step& s : w) {
      if (s.container->is_array()) {
        location::append_index(out, s.index);
      } else {
        location::append_quoted_key(out, s.container->members()[s.index].name());
      }
    }
    return out;
  }

 private:
  const json::value& root_;
  const search_index& search_;
};

}  // namespace

std::string reveal(const json::value& root, const search_index& search, const limits& caps,
                   std::string_view location, expansion_set& expanded, child_batches& batches) {
  std::string path(location::kRoot);
  const auto w = way_to(root, location);
  if (!w) return path;
  // Follows the rule flatten() uses: without a search, or below a container with a direct child
  // match, every child counts as shown.
  bool in_full = !search.active();
  // With a depth cap of 8 and a target at level 10, the containers at levels 0 to 7 are opened and
  // the path stops at level 8, the row flatten() marks truncated.
  for (std::size_t level = 0; level < w->size() && level < caps.depth_cap; ++level) {
    const step& s = (*w)[level];
    const json::value& c = *s.container;
    expanded.insert(path, level);
    in_full = in_full || search.direct_child_match(c);
    // In full, the place among all children is the shown ordinal; otherwise only earlier siblings
    // that pass the search count.
    std::size_t ordinal = s.index;
    if (!in_full) {
      ordinal = 0;
      for (std::size_t i = 0; i < s.index; ++i) {
        if (search.subtree_match(key_of(c, i), child_at(c, i))) ++ordinal;
      }
    }
    // Batch 0 is listed anyway. With child_cap 1000, ordinal 2345 lists batch 2.
    if (ordinal >= caps.child_cap) batches.show(path, ordinal / caps.child_cap);
    if (c.is_array()) {
      location::append_index(path, s.index);
    } else {
      location::append_quoted_key(path, c.members()[s.index].name());
    }
  }
  return path;
}

std::optional<match_step> step_match(const json::value& root, const search_index& search, std::string_view from,
                                     bool forward) {
  // Without this test the walk would pass over the whole way and end on nothing.
  if (search.match_count(root) == 0) return std::nullopt;
  const walker walk(root, search);
  // An empty way stands for the root, so an unusable location starts the step there.
  way w = way_to(root, from).value_or(way{});
  if (!(forward ? walk.next(w) : walk.previous(w))) return std::nullopt;
  return match_step{walk.location_of(w), walk.ordinal(w)};
}

}  // namespace vellumtide::views::tree
