#pragma once
// Words a generated declaration cannot use as written: member names the language reserves,
// and type names it reserves or that the output itself needs (a class List would hide the
// List a member's type means, a C# class System the namespace of the using line).

#include <string_view>

#include "engine/tools/types/type_language.h"

namespace vellumtide::tools {

bool is_reserved_member_name(type_language language, std::string_view name);
bool is_reserved_type_name(type_language language, std::string_view name);

}  // namespace vellumtide::tools
