#pragma once
// The YAML import's located error message: the problem, " at line L, column C:", a blank line,
// the source line (cut with "…" to at most 80 characters around the error) and a line with a
// "^" under the error. Columns count UTF-16 code units from 1.

#include <cstddef>
#include <string>
#include <string_view>

namespace vellumtide::workspace::convert {

// The message when a problem has no description.
inline constexpr std::string_view kInvalidYamlMessage = "Invalid YAML";

// Where a problem is: a 0-based line and a 0-based column in code points, as the YAML parser
// counts them (every YAML line break counts: LF, CR LF, CR, NEL, LS, PS).
struct yaml_mark {
  std::size_t line = 0;
  std::size_t column = 0;
};

// The mark of a byte offset into the source.
yaml_mark yaml_mark_of_offset(std::string_view source, std::size_t offset);

std::string located_yaml_message(std::string_view description, std::string_view source, yaml_mark mark);

}  // namespace vellumtide::workspace::convert
