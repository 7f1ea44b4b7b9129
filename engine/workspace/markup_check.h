#pragma once
// Finds string values that look like markup or script: a NUL, "<script", "javascript:" or
// an event-handler attribute such as onclick=. Advice only; nothing is blocked.

#include <string_view>

#include "engine/json/value.h"

namespace vellumtide::workspace {

// Strings deeper than this are not looked at.
inline constexpr std::size_t kMarkupCheckDepth = 64;

bool looks_like_markup(std::string_view wtf8);

// Tests the string values (not member names) down to kMarkupCheckDepth.
bool has_markup_strings(const json::value& root);

}  // namespace vellumtide::workspace
