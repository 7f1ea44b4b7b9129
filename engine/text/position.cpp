/*
 * Turns a byte offset into a one-based line and column by reading only the text before it, and
 * words that place for a message.
 */
#include "engine/text/position.h"

#include <algorithm>

#include "engine/text/utf.h"

namespace vellumtide::text {

text_position position_of(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const std::size_t last_break = before.rfind('\n');
  const std::size_t line_start = last_break == std::string_view::npos ? 0 : last_break + 1;
  text_position where;
  where.offset = offset;
  where.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  where.column = 1 + utf16_length(before.substr(line_start));
  return where;
}

std::string at_line_column(const text_position& where) {
  return " at line " + std::to_string(where.line) + ", column " + std::to_string(where.column);
}

}  // namespace vellumtide::text
