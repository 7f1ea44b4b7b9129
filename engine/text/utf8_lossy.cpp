/*
 * A small state machine turns bytes into code points. A lead byte sets how many continuation bytes
 * are needed and the range allowed for the next one; each continuation byte then adds six bits
 * until the count is met.
 */
#include "engine/text/utf8_lossy.h"

#include "engine/text/utf.h"

namespace vellumtide::text {

std::string decode_utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  int needed = 0;
  int seen = 0;
  char32_t code_point = 0;
  unsigned char lower = 0x80;
  unsigned char upper = 0xBF;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (needed == 0) {
      ++i;
      if (b <= 0x7F) {
        out.push_back(static_cast<char>(b));
      } else if (b >= 0xC2 && b <= 0xDF) {
        needed = 1;
        code_point = b & 0x1F;
      } else if (b >= 0xE0 && b <= 0xEF) {
        // E0 80 would start an overlong form and ED A0 a surrogate, so the second byte's range is
        // narrowed.
        if (b == 0xE0) lower = 0xA0;
        if (b == 0xED) upper = 0x9F;
        needed = 2;
        code_point = b & 0x0F;
      } else if (b >= 0xF0 && b <= 0xF4) {
        if (b == 0xF0) lower = 0x90;
        if (b == 0xF4) upper = 0x8F;
        needed = 3;
        code_point = b & 0x07;
      } else {
        append_wtf8(out, kReplacementCharacter);
      }
      continue;
    }
    if (b < lower || b > upper) {
      // The sequence ends here; the byte that broke it starts afresh.
      needed = seen = 0;
      lower = 0x80;
      upper = 0xBF;
      append_wtf8(out, kReplacementCharacter);
      // Since i has not moved, E2 82 41 gives U+FFFD and then "A".
      continue;
    }
    ++i;
    // The narrowed range applies to the second byte alone.
    lower = 0x80;
    upper = 0xBF;
    code_point = (code_point << 6) | (b & 0x3F);
    if (++seen == needed) {
      append_wtf8(out, code_point);
      needed = seen = 0;
    }
  }
  // Input that ends mid-sequence still yields one U+FFFD.
  if (needed != 0) append_wtf8(out, kReplacementCharacter);
  return out;
}

}  // namespace vellumtide::text
