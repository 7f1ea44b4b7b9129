/*
 * Decides expansion from a level limit and two sets: within the limit a container is expanded
 * unless closed_ names it, beyond it only when listed_ does. insert() and erase() use the caller's
 * level to pick the set they change, so the level must fit the location. write_out() trades the
 * limit for plain entries in listed_.
 */
#include "engine/views/tree/expansion.h"

#include <vector>

#include "engine/views/location/location.h"

namespace vellumtide::views::tree {
expansion_set::expansion_set() { listed_.insert(std::string(location::kRoot)); }

bool expansion_set::contains(std::string_view location, std::size_t level) const {
  // The sets are asked only when they hold something. flatten() relies on this: with both empty it
  // passes a path it has not kept up to date.
  if (all_within(level) && (closed_.empty() || !closed_.contains(location))) return true;
  return !listed_.empty() && listed_.contains(location);
}

void expansion_set::insert(std::string_view location, std::size_t level) {
  if (all_within(level)) {
    if (const auto it = closed_.find(location); it != closed_.end()) closed_.erase(it);
  } else {
    listed_.emplace(location);
  }
}

void expansion_set::erase(std::string_view location, std::size_t level) {
  if (all_within(level)) closed_.emplace(location);
  if (const auto it = listed_.find(location); it != listed_.end()) listed_.erase(it);
}

void expansion_set::expand_all(std::size_t level) {
  all_up_to_ = level;
  listed_.clear();
  closed_.clear();
}

void expansion_set::collapse_all() {
  all_up_to_.reset();
  closed_.clear();
  listed_ = {std::string(location::kRoot)};
}

void expansion_set::write_out(const json::value& root) {
  if (!all_up_to_) return;
  const std::size_t up_to = *all_up_to_;
  all_up_to_.reset();
  struct frame {
    const json::value* container;
    std::size_t next;
    std::size_t path_end;
  };
  std::string path(location::kRoot);
  std::vector<frame> stack;
  const auto enter = [&](const json::value& v, std::size_t level) {
    if (!v.is_container() || level > up_to) return false;
    // A closed container is left out but still entered, so containers beneath it stay expanded for
    // when it is opened again.
    if (!closed_.contains(path)) listed_.insert(path);
    stack.push_back({&v, 0, path.size()});
    return true;
  };
  enter(root, 0);
  while (!stack.empty()) {
    frame& top = stack.back();
    const json::value& c = *top.container;
    // Cuts off the segment of the child visited before.
    path.resize(top.path_end);
    if (top.next == c.size()) {
      stack.pop_back();
      continue;
    }
    const std::size_t i = top.next++;
    // The root's frame alone gives 1, the level of its children. Read before enter(), whose push
    // may move the frames and leave `top` dangling.
    const std::size_t level = stack.size();
    const json::value& child = c.is_array() ? c.items()[i] : c.members()[i].value();
    if (!child.is_container() || level > up_to) continue;
    if (c.is_array()) {
      location::append_index(path, i);
    } else {
      location::append_quoted_key(path, c.members()[i].name());
    }
    enter(child, level);
  }
  closed_.clear();
}

}  // namespace vellumtide::views::tree
