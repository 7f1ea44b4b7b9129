#include "host/bridge/method_table.h"

namespace vellumtide::host {

void method_table::add(std::string name, method_handler handler) { handlers_.insert_or_assign(std::move(name), std::move(handler)); }

const method_handler* method_table::find(std::string_view name) const {
  auto at = handlers_.find(name);
  return at == handlers_.end() ? nullptr : &at->second;
}

}  // namespace vellumtide::host
