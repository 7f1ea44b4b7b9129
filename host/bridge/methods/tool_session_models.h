#pragma once
// What the diff and schema pages are told about their texts: each text's state, and the
// comparison or the validation, whose long list stays in the session for the page to fetch
// by parts.

#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"
#include "host/bridge/methods/tool_text_sessions.h"

namespace vellumtide::host {

struct tool_page {
  std::string_view name;   // as the page opens its session: "diff" or "schema"
  std::string_view first;  // its two texts
  std::string_view second;
  result<json::document> (*model)(text_session&);  // with the session's lock held

  bool has(std::string_view side) const { return side == first || side == second; }
};

inline constexpr std::string_view kUnknownSession = "Unknown tool session.";

// The page a session was opened for; none for a name no page has.
const tool_page* tool_page_named(std::string_view name);

}  // namespace vellumtide::host
