#pragma once
// The diff and schema pages' actions (Format, Swap, Export, Import, Generate Schema, Mock,
// the library) on the host's copies of their texts. An action names its session, the text
// and the version it works on; a text it makes becomes the host's copy at the version the
// page reserved and goes to the page once, through the outbox. No action takes a text the
// host already holds.

#include <memory>

#include "host/bridge/methods/method_groups.h"
#include "host/bridge/methods/tool_text_sessions.h"

namespace vellumtide::host {

void add_tool_side_actions(method_table& table, bridge_services& services, std::shared_ptr<text_sessions> sessions);

}  // namespace vellumtide::host
