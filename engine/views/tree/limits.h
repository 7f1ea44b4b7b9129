#pragma once
// The tree's limits, one home each. The depth and child caps bound the rows of one
// flattening; the node-count limits bound the info bar's count.

#include <cstddef>

namespace vellumtide::views::tree {

struct limits {
  std::size_t depth_cap;  // containers at this level or deeper show as truncated
  std::size_t child_cap;  // children of one expanded container that become rows
};

inline constexpr limits kNormalLimits{40, 1000};
inline constexpr limits kPerformanceLimits{8, 100};

inline constexpr limits limits_for(bool performance_mode) {
  return performance_mode ? kPerformanceLimits : kNormalLimits;
}

// Values at this level are counted, their children are not.
inline constexpr std::size_t kNodeCountLevel = 41;
// A container stops visiting its children once its running count reaches this.
inline constexpr std::size_t kNodeCountPerContainer = 50000;

}  // namespace vellumtide::views::tree
