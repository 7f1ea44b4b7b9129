/*
 * Tries the hinted position first, then a scan or a hash index whose keys and pointers refer into
 * the object, so the object must outlive the lookup unchanged.
 */
#include "engine/tools/diff/member_lookup.h"

namespace vellumtide::tools::diff {

const json::value* member_lookup::find(std::string_view name, std::size_t hint) const {
  const auto members = object_->members();
  if (hint < members.size() && members[hint].name() == name) return &members[hint].value();
  if (members.size() <= kScanLimit) {
    for (const json::member& m : members) {
      if (m.name() == name) return &m.value();
    }
    return nullptr;
  }
  if (!index_) {
    index_ = std::make_unique<std::unordered_map<std::string_view, const json::value*>>();
    index_->reserve(members.size());
    // emplace keeps the first of duplicate names, as the scan does.
    for (const json::member& m : members) index_->emplace(m.name(), &m.value());
  }
  const auto it = index_->find(name);
  return it == index_->end() ? nullptr : it->second;
}

}  // namespace vellumtide::tools::diff
