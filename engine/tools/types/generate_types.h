#pragma once
// Type generation: a sample JSON value turned into type declarations for one language, the
// top-level type named exactly as the caller gives it.

#include <string>
#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"
#include "engine/tools/types/type_language.h"

namespace vellumtide::tools {

result<std::string> generate_types(const json::value& sample, type_language language, std::string_view type_name);

}  // namespace vellumtide::tools
