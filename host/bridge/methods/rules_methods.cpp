// The program's rules as the interface draws them, asked for once when the page starts.

#include "engine/program_rules.h"
#include "host/bridge/methods/method_groups.h"

namespace vellumtide::host {

void add_rules_methods(method_table& table, bridge_services&) {
  table.add("workspace.rules", [](bridge_call&, bridge_done done) { done(bridge_reply::success(program_rules())); });
}

}  // namespace vellumtide::host
