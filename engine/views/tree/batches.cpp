/*
 * Keeps per-container batch sets in a map that only show() adds to; of() answers for a container
 * without an entry from one shared set holding batch 0.
 */
#include "engine/views/tree/batches.h"

namespace vellumtide::views::tree {

const child_batches::batch_set& child_batches::of(std::string_view location) const {
  static const batch_set kFirstOnly{0};
  if (listed_.empty()) return kFirstOnly;
  const auto it = listed_.find(location);
  return it == listed_.end() ? kFirstOnly : it->second;
}

void child_batches::show(std::string_view location, std::size_t batch) {
  auto it = listed_.find(location);
  // A new entry starts with batch 0, so showing batch 3 first leaves {0, 3}.
  if (it == listed_.end()) it = listed_.emplace(std::string(location), batch_set{0}).first;
  it->second.insert(batch);
}

}  // namespace vellumtide::views::tree
