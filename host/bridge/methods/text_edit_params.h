#pragma once
// The parameters of an editor's edit as the workspace and the tool pages send them:
// `changes: [{offset, removed, text}]`, offsets and lengths in UTF-16 units.

#include <optional>
#include <vector>

#include "host/bridge/bridge_call.h"
#include "host/bridge/text_mirror.h"

namespace vellumtide::host {

// None when the list is missing or any change is malformed: the edit is then refused.
std::optional<std::vector<text_delta>> changes_of(const bridge_call& call);

}  // namespace vellumtide::host
