/*
 * Keeps the handlers in an ordered map by name, refusing a duplicate with an exception and
 * answering an unknown name with null.
 */
#include "host/bridge/method_table.h"

#include <stdexcept>

namespace vellumtide::host {

void method_table::add(std::string name, method_handler handler) {
  auto [at, added] = handlers_.try_emplace(std::move(name), std::move(handler));
  if (!added) throw std::logic_error("The bridge method `" + at->first + "` is added twice.");
}

const method_handler* method_table::find(std::string_view name) const {
  auto at = handlers_.find(name);
  // Map nodes do not move, so this pointer stays valid through later add() calls.
  return at == handlers_.end() ? nullptr : &at->second;
}

std::vector<std::string> method_table::names() const {
  std::vector<std::string> all;
  all.reserve(handlers_.size());
  for (const auto& [name, handler] : handlers_) all.push_back(name);
  return all;
}

}  // namespace vellumtide::host
