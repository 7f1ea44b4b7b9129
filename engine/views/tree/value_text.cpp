/*
 * Turns primitives and array positions into short texts for display and matching.
 */
#include "engine/views/tree/value_text.h"

#include <charconv>

#include "engine/json/number_text.h"

namespace vellumtide::views::tree {

std::string primitive_text(const json::value& v) {
  switch (v.type()) {
    case json::kind::boolean: return v.as_bool() ? "true" : "false";
    case json::kind::number: return json::number_text(v.as_number());
    case json::kind::string: {
      std::string out;
      out.reserve(v.as_string().size() + 2);
      out.push_back('"');
      out.append(v.as_string());
      out.push_back('"');
      return out;
    }
    // Null ends here, and a container would too, so row_value asks only for rows that are not
    // complex.
    default: return "null";
  }
}

std::string index_text(std::size_t index) {
  // A 64-bit index has at most 20 digits, so to_chars cannot run out of room.
  char digits[24];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, index).ptr);
}

}  // namespace vellumtide::views::tree
