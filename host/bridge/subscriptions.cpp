/*
 * Keeps subscribed names under ids counted up from 1, so two subscriptions to one name are
 * separate and removing one leaves the other.
 */
#include "host/bridge/subscriptions.h"

namespace vellumtide::host {

std::uint64_t subscriptions::add(std::string name) {
  auto id = next_id_++;
  by_id_.emplace(id, std::move(name));
  return id;
}

void subscriptions::remove(std::uint64_t id) { by_id_.erase(id); }

bool subscriptions::wants(std::string_view name) const {
  for (const auto& [id, subscribed] : by_id_) {
    if (subscribed == name) return true;
  }
  return false;
}

}  // namespace vellumtide::host
