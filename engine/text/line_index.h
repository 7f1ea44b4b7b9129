#pragma once
// Where each line of a text starts, counted in UTF-16 units as the code editor counts them,
// and what kinds of characters the text holds. The editor takes a big text with these
// instead of scanning it again itself.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellumtide::text {

struct utf16_line_index {
  std::vector<std::uint32_t> starts;  // the first unit of each line; the first line starts at 0
  std::size_t units = 0;              // the text's length
  std::size_t cr = 0;                 // line ends of each kind: "\r", "\n", "\r\n"
  std::size_t lf = 0;
  std::size_t crlf = 0;
  bool basic_ascii = true;             // nothing but tab, line ends and U+0020..U+007E
  bool might_hold_rtl = false;         // a character of a right-to-left script's block
  bool might_hold_separators = false;  // U+2028 LINE SEPARATOR or U+2029 PARAGRAPH SEPARATOR
  // Every character is below U+0080 or in U+00A0..U+00FF, where windows-1252 maps each byte
  // to the character of that number: the text can travel as one byte per character.
  bool single_byte = true;
};

// None when the text is not strict UTF-8 (a lone surrogate's WTF-8 included) or longer than
// 32-bit offsets reach.
std::optional<utf16_line_index> index_utf16_lines(std::string_view utf8);

// The text as one byte per character. Only for a text whose index says `single_byte`: each
// character past ASCII is then two bytes of UTF-8.
std::string single_byte_text(std::string_view utf8);

}  // namespace vellumtide::text
