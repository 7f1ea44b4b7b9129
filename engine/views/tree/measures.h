#pragma once
// The info bar's figures: node count (with its level and per-container limits) and depth.

#include <cstddef>

#include "engine/json/value.h"

namespace vellumtide::views::tree {

std::size_t node_count(const json::value& root);

// 0 for a primitive or an empty container, else 1 + the deepest child's depth.
std::size_t depth(const json::value& root);

}  // namespace vellumtide::views::tree
