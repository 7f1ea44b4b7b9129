#pragma once
// The strict parse: RFC 8259 JSON exactly. A byte-order mark, comments, trailing commas,
// single quotes and invalid UTF-8 are errors. The message is one line naming the first
// problem and where it is.

#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"

namespace vellumtide::json {

// The message shown when a parse fails without a more specific one.
inline constexpr std::string_view kInvalidJsonMessage = "Invalid JSON";

result<document> parse(std::string_view text);

}  // namespace vellumtide::json
