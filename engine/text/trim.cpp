/*
 * Strips whitespace by decoding inward from each end, and returns a view into the caller's text.
 */
#include "engine/text/trim.h"

#include "engine/text/utf.h"

namespace vellumtide::text {

std::string_view trim_js_whitespace(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    std::size_t next = begin;
    if (!is_js_whitespace(decode_wtf8(s, next))) break;
    begin = next;
  }
  std::size_t end = s.size();
  while (end > begin) {
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    std::size_t next = start;
    // In "a " followed by a stray 0x80, the step back reaches the space, which decodes short of
    // `end`; stopping there keeps the stray byte.
    if (!is_js_whitespace(decode_wtf8(s, next)) || next != end) break;
    end = start;
  }
  return s.substr(begin, end - begin);
}

}  // namespace vellumtide::text
