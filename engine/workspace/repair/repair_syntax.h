#pragma once
// The forgiving reader behind Fix JSON: one left-to-right pass that rebuilds the JSON value
// that damaged text most plausibly means. Missing quotes, commas, colons and closing brackets
// are supplied; comments, code fences, function-call wrappers and ellipses are left out.
// The output is compact JSON text; callers pass it through the strict parse before use.

#include <string>
#include <string_view>

#include "engine/result.h"

namespace vellumtide::workspace {

result<std::string> repair_syntax(std::string_view text);

}  // namespace vellumtide::workspace
