/*
 * Maps a byte offset in YAML source to a line and column, and turns such a mark into a message
 * that quotes the line with a caret under the error. Both directions find line ends through
 * break_length, so a mark made here selects the same line when the message is built. Columns stay
 * in code points until then and become UTF-16 units for display.
 */
#include "engine/workspace/convert/yaml_error.h"

#include <algorithm>

#include "engine/text/position.h"
#include "engine/text/utf.h"

namespace vellumtide::workspace::convert {
namespace {

constexpr std::size_t kMaxShownLine = 80;

// Length in bytes of the line break at `pos`, or 0.
std::size_t break_length(std::string_view s, std::size_t pos) {
  const auto b = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
  if (b(pos) == '\n') return 1;
  if (b(pos) == '\r') return b(pos + 1) == '\n' ? 2 : 1;
  if (b(pos) == 0xC2 && b(pos + 1) == 0x85) return 2;
  if (b(pos) == 0xE2 && b(pos + 1) == 0x80 && (b(pos + 2) == 0xA8 || b(pos + 2) == 0xA9)) return 3;
  return 0;
}

// The line's text, without its break.
std::string_view line_at(std::string_view source, std::size_t line) {
  std::size_t pos = 0;
  std::size_t start = 0;
  std::size_t current = 0;
  while (pos < source.size()) {
    const std::size_t n = break_length(source, pos);
    if (n == 0) {
      ++pos;
      continue;
    }
    if (current == line) return source.substr(start, pos - start);
    pos += n;
    start = pos;
    ++current;
  }
  // The last line has no break to end it, so it is returned here; a line number past the end gives
  // an empty view.
  return current == line ? source.substr(start) : std::string_view();
}

std::string_view units(std::string_view text, std::size_t from, std::size_t count = std::string_view::npos) {
  const std::size_t begin = text::byte_offset_of_utf16(text, from);
  const std::size_t end = count == std::string_view::npos ? text.size() : text::byte_offset_of_utf16(text, from + count);
  return text.substr(begin, end - begin);
}

}  // namespace

yaml_mark yaml_mark_of_offset(std::string_view source, std::size_t offset) {
  yaml_mark mark;
  std::size_t pos = 0;
  offset = std::min(offset, source.size());
  while (pos < offset) {
    if (const std::size_t n = break_length(source, pos)) {
      pos += n;
      ++mark.line;
      mark.column = 0;
    } else {
      // Decoding moves pos over a whole character, so an offset inside a multi-byte character
      // yields the column after it.
      text::decode_wtf8(source, pos);
      ++mark.column;
    }
  }
  return mark;
}

std::string located_yaml_message(std::string_view description, std::string_view source, yaml_mark mark) {
  if (description.empty()) return std::string(kInvalidYamlMessage);
  const std::string_view line = line_at(source, mark.line);
  // The column in UTF-16 units: walk the mark's code points along the line.
  std::size_t pos = 0;
  std::size_t walked = 0;
  for (; walked < mark.column && pos < line.size(); ++walked) text::decode_wtf8(line, pos);
  // A mark beyond the line's end keeps its excess columns, so the caret can stand past the text.
  const std::size_t column = text::utf16_length(line.substr(0, pos)) + (mark.column - walked);

  std::string shown(line);
  std::size_t at = column;
  const std::size_t length = text::utf16_length(line);
  if (at >= 60 && length > kMaxShownLine) {
    // With at = 100 and length = 200, cut is 61: the ellipsis replaces the first 61 units and at
    // becomes 40, still under the same character. Near the line's end length - 79 wins, which
    // fills the window with the last 79 units.
    const std::size_t cut = std::min(at - 39, length - 79);
    shown.assign("…").append(units(line, cut));
    at -= cut - 1;
  }
  if (text::utf16_length(shown) > kMaxShownLine) shown.resize(units(shown, 0, 79).size()), shown.append("…");

  std::string message(description);
  message += text::at_line_column({0, mark.line + 1, column + 1}) + ":\n\n";
  message += shown;
  message += '\n';
  message.append(at, ' ');
  message += "^\n";
  return message;
}

}  // namespace vellumtide::workspace::convert
