#pragma once
// YAML 1.2 core-schema resolution of scalars: what a plain scalar means (null, boolean, integer,
// float or string), what an explicit standard tag makes of a scalar, and the text a resolved
// key takes as a JSON member name.

#include <string>
#include <string_view>

namespace vellumtide::workspace::convert {

struct yaml_scalar {
  enum class type { null, boolean, number, string } kind = type::string;
  bool boolean = false;
  double number = 0;
};

// A plain (unquoted, untagged) scalar by the core schema's patterns.
yaml_scalar resolve_plain_scalar(std::string_view text);

// A scalar with an explicit tag. Standard tags (str, null, bool, int, float) decide the type;
// any other tag leaves the text a string.
yaml_scalar resolve_tagged_scalar(std::string_view tag, std::string_view text);

// The member name a key takes: strings as they are, null as "", numbers as ECMAScript's
// String(number) writes them (Infinity and NaN included).
std::string yaml_key_text(const yaml_scalar& key, std::string_view text);

}  // namespace vellumtide::workspace::convert
