#pragma once
// Finding an object's member by name in constant time: a small object is scanned, a large
// one gets a hash index on first use, so comparing wide objects stays linear.

#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/json/value.h"

namespace vellumtide::tools::diff {

class member_lookup {
 public:
  explicit member_lookup(const json::value& object) : object_(&object) {}

  // The member's value, or nullptr. `hint` is the position where the member is likely to
  // be (objects of one shape often list members in the same order).
  const json::value* find(std::string_view name, std::size_t hint) const;

 private:
  static constexpr std::size_t kScanLimit = 16;
  const json::value* object_;
  mutable std::unique_ptr<std::unordered_map<std::string_view, const json::value*>> index_;
};

}  // namespace vellumtide::tools::diff
