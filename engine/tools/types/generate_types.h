#pragma once
// Type generation: a sample JSON value turned into type declarations for one language, the
// top-level type named exactly as the caller gives it.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"
#include "engine/tools/types/type_language.h"

namespace vellumtide::tools {

// Deepest nesting of records the generator follows; deeper samples fail with
// kTypesTooDeepMessage instead of exhausting the stack.
inline constexpr std::size_t kMaxTypeNesting = 500;
inline constexpr std::string_view kTypesTooDeepMessage =
    "Cannot generate types: the JSON nests records more than 500 levels deep";


result<std::string> generate_types(const json::value& sample, type_language language, std::string_view type_name);

}  // namespace vellumtide::tools
