#pragma once
// A notice as the page raises it: {kind, text, autoFix, durationMs}, or null for none.

#include <optional>

#include "engine/json/builder.h"
#include "engine/workspace/notice.h"

namespace vellumtide::host {

json::value notice_value(json::document_builder& b, const std::optional<workspace::notice>& n);

}  // namespace vellumtide::host
