/*
 * Reads an edit's list of changes all or nothing: one malformed item rejects the whole list, while
 * an empty array gives an empty list, not none.
 */
#include "host/bridge/methods/text_edit_params.h"

#include <cstdint>
#include <string>

namespace vellumtide::host {

std::optional<std::vector<text_delta>> changes_of(const bridge_call& call) {
  const auto* list = call.param("changes");
  if (list == nullptr || !list->is_array()) return std::nullopt;
  std::vector<text_delta> changes;
  for (const auto& item : list->items()) {
    const auto* offset = item.find("offset");
    const auto* removed = item.find("removed");
    const auto* text = item.find("text");
    // The range is tested before the cast, as converting a negative or too large double to an
    // unsigned integer is undefined. 3.0 passes; 3.5 truncates to 3 and fails.
    auto whole = [](const json::value* v) {
      return v != nullptr && v->is_number() && v->as_number() >= 0 && v->as_number() <= 9007199254740991.0 &&
             static_cast<double>(static_cast<std::uint64_t>(v->as_number())) == v->as_number();
    };
    if (!whole(offset) || !whole(removed) || text == nullptr || !text->is_string()) return std::nullopt;
    changes.push_back({static_cast<std::size_t>(offset->as_number()), static_cast<std::size_t>(removed->as_number()),
                       std::string(text->as_string())});
  }
  return changes;
}

}  // namespace vellumtide::host
