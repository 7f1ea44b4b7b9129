/*
 * Encoding walks code points to catch lone surrogates, then escapes the original bytes of each
 * one. Decoding copies unescaped bytes through and gathers each run of escapes that makes up one
 * character, checking it as strict UTF-8 before adding it. Either direction gives up on the first
 * error and returns no partial text.
 */
#include "engine/tools/codecs/percent_encoding.h"

#include "engine/text/utf.h"

namespace vellumtide::tools {
namespace {

bool stays_unescaped(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '-': case '_': case '.': case '!': case '~': case '*': case '\'': case '(': case ')':
      return true;
    default:
      return false;
  }
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte of the %XX escape at `pos`, or -1.
int escaped_byte(std::string_view text, std::size_t pos) {
  // Both digits must exist: "%4" at the end of the text gives -1 without reading past it.
  if (pos + 2 >= text.size() || text[pos] != '%') return -1;
  const int high = hex_value(text[pos + 1]);
  const int low = hex_value(text[pos + 2]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// Zero marks bytes that cannot start a sequence: continuation bytes, C0 and C1, which begin
// overlong forms, and F5 upwards, which lie beyond U+10FFFF.
std::size_t utf8_length_from_lead(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::optional<std::string> percent_encode(std::string_view wtf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(wtf8.size() * 3);
  std::size_t pos = 0;
  while (pos < wtf8.size()) {
    const std::size_t start = pos;
    const char32_t c = text::decode_wtf8(wtf8, pos);
    if (c >= 0xD800 && c <= 0xDFFF) return std::nullopt;
    // decode_wtf8 has moved pos past the character, so start to pos spans its bytes: U+00E9 is C3
    // A9 and becomes "%C3%A9".
    for (std::size_t i = start; i < pos; ++i) {
      const auto byte = static_cast<unsigned char>(wtf8[i]);
      if (stays_unescaped(byte)) {
        out.push_back(static_cast<char>(byte));
      } else {
        out.push_back('%');
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 15]);
      }
    }
  }
  return out;
}

std::optional<std::string> percent_decode(std::string_view wtf8) {
  std::string out;
  out.reserve(wtf8.size());
  std::size_t pos = 0;
  while (pos < wtf8.size()) {
    if (wtf8[pos] != '%') {
      out.push_back(wtf8[pos++]);
      continue;
    }
    const int lead = escaped_byte(wtf8, pos);
    if (lead < 0) return std::nullopt;
    pos += 3;
    const std::size_t length = utf8_length_from_lead(static_cast<unsigned char>(lead));
    if (length == 0) return std::nullopt;
    std::string sequence(1, static_cast<char>(lead));
    for (std::size_t i = 1; i < length; ++i) {
      const int next = escaped_byte(wtf8, pos);
      // Continuation bytes must be escaped too, so "%C3" followed by a plain character fails.
      // "%E2%82%AC" passes and gives U+20AC.
      if (next < 0 || (next & 0xC0) != 0x80) return std::nullopt;
      sequence.push_back(static_cast<char>(next));
      pos += 3;
    }
    // The checks above look at bytes singly and would admit the overlong "%E0%80%80" or the
    // surrogate "%ED%A0%80"; this one rejects both.
    if (text::utf8_sequence_length(sequence, 0) != length) return std::nullopt;
    out += sequence;
  }
  return out;
}

}  // namespace vellumtide::tools
