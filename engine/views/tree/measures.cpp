/*
 * Measures the document with explicit stacks, so deep nesting uses no call stack. node_count()
 * stops early at its limits and can fall short of the true number, while depth() visits every
 * value.
 */
#include "engine/views/tree/measures.h"

#include <algorithm>
#include <vector>

#include "engine/views/tree/limits.h"

namespace vellumtide::views::tree {
namespace {

const json::value& child_at(const json::value& c, std::size_t i) {
  return c.is_array() ? c.items()[i] : c.members()[i].value();
}

}  // namespace

std::size_t node_count(const json::value& root) {
  struct frame {
    const json::value* container;
    std::size_t next;
    std::size_t count;
  };
  std::vector<frame> stack;
  std::size_t total = 1;
  // A container's count starts at 1 for itself and joins its parent's when its frame ends.
  if (root.is_container()) stack.push_back({&root, 0, 1});
  while (!stack.empty()) {
    frame& top = stack.back();
    // stack.size() is the level of the children this frame visits.
    if (top.next == top.container->size() || top.count >= kNodeCountPerContainer ||
        stack.size() - 1 >= kNodeCountLevel) {
      const std::size_t done = top.count;
      stack.pop_back();
      if (stack.empty()) {
        total = done;
      } else {
        // The limit is tested between children, so a total can pass it: 49,999 plus a child's
        // 50,000 gives 99,999.
        stack.back().count += done;
      }
      continue;
    }
    const json::value& child = child_at(*top.container, top.next++);
    // An empty container counts as one node, like a scalar, and needs no frame.
    if (child.is_container() && child.size() > 0) {
      stack.push_back({&child, 0, 1});
    } else {
      ++top.count;
    }
  }
  return total;
}

std::size_t depth(const json::value& root) {
  struct frame {
    const json::value* container;
    std::size_t next;
  };
  std::vector<frame> stack;
  // A scalar or empty root keeps depth 0; {"a": [1]} gives 2.
  std::size_t deepest = 0;
  if (root.is_container()) stack.push_back({&root, 0});
  while (!stack.empty()) {
    frame& top = stack.back();
    if (top.next == top.container->size()) {
      stack.pop_back();
      continue;
    }
    const json::value& child = child_at(*top.container, top.next++);
    // The child sits at level stack.size(); the deepest level met is the depth.
    deepest = std::max(deepest, stack.size());
    if (child.is_container() && child.size() > 0) stack.push_back({&child, 0});
  }
  return deepest;
}

}  // namespace vellumtide::views::tree
