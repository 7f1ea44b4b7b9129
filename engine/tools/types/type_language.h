#pragma once
// The nine languages type declarations are generated for, and how each spells the JSON types.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/tools/named_choice.h"

namespace vellumtide::tools {

enum class type_language { typescript, php, python, go, java, csharp, rust, kotlin, swift };

using type_language_info = named_choice<type_language>;

// The languages in menu order.
std::span<const type_language_info> type_languages();
std::optional<type_language> type_language_from_id(std::string_view id);

// The names a language gives the JSON types.
struct type_mapping {
  std::string_view null_type;
  std::string_view string_type;
  std::string_view whole_number;
  std::string_view other_number;
  std::string_view boolean;
  std::string_view empty_array;
};
const type_mapping& mapping_of(type_language language);

// The language's array form applied `levels` times around an element type (PHP's is "array"
// whatever the element).
std::string array_of(type_language language, std::string_view element, std::size_t levels = 1);

}  // namespace vellumtide::tools
