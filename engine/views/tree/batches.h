#pragma once
// Which batches of a container's shown children are listed. A batch is child-cap shown
// children long; the first is always listed, later ones when the user asks for the next
// batch or a match inside one is revealed. Ordinals count shown children only, so with a
// search active a batch holds the next child-cap children that lead to a match.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/views/tree/expansion.h"

namespace vellumtide::views::tree {

class child_batches {
 public:
  using batch_set = std::set<std::size_t>;

  // The batches listed for the container at `location`, in ascending order.
  const batch_set& of(std::string_view location) const;
  void show(std::string_view location, std::size_t batch);
  void clear() { listed_.clear(); }
  // With nothing beyond first batches, no location needs looking up.
  bool empty() const noexcept { return listed_.empty(); }

 private:
  std::unordered_map<std::string, batch_set, location_hash, std::equal_to<>> listed_;
};

}  // namespace vellumtide::views::tree
