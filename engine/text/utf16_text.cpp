/*
 * Conversions run one code point at a time, with decode_wtf8 moving the shared position forward,
 * so a four-byte sequence becomes a surrogate pair and from_utf16 joins it again.
 */
#include "engine/text/utf16_text.h"

#include "engine/text/utf.h"

namespace vellumtide::text {

std::u16string to_utf16(std::string_view wtf8) {
  std::u16string out;
  out.reserve(wtf8.size());
  std::size_t pos = 0;
  while (pos < wtf8.size()) {
    const char32_t c = decode_wtf8(wtf8, pos);
    if (c >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600: its top ten bits, 0x3D, give D83D and its low ten, 0x200,
      // give DE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::string from_utf16(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t u = units[i];
    // The bounds test must precede units[i + 1]; a high surrogate at the end falls through and is
    // written alone.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      append_wtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      append_wtf8(out, u);
    }
  }
  return out;
}

std::string wtf8_to_utf8(std::string_view wtf8) {
  std::string out;
  out.reserve(wtf8.size());
  std::size_t pos = 0;
  while (pos < wtf8.size()) {
    const std::size_t start = pos;
    const char32_t c = decode_wtf8(wtf8, pos);
    if (c >= 0xD800 && c <= 0xDFFF) {
      append_wtf8(out, kReplacementCharacter);
    } else {
      out.append(wtf8.substr(start, pos - start));
    }
  }
  return out;
}

}  // namespace vellumtide::text
