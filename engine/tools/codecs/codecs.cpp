/*
 * Text enters as WTF-8, and most schemes first turn it into UTF-16 units, work on those, and
 * return through from_utf16, which joins surrogate pairs again. URL and ROT13 work on the WTF-8
 * text directly. Base64 treats each unit as one Latin-1 byte in both directions. encode_text and
 * decode_text pick the helper by scheme; Base64 and URL can report an error, while the other
 * decoders keep or convert whatever they do not recognise.
 */
#include "engine/tools/codecs/codecs.h"

#include <array>
#include <vector>

#include "engine/text/case_mapping.h"
#include "engine/text/utf.h"
#include "engine/tools/codecs/base64.h"
#include "engine/tools/codecs/morse.h"
#include "engine/tools/codecs/percent_encoding.h"
#include "engine/tools/codecs/radix_integer.h"

namespace vellumtide::tools {
namespace {

// This array has static storage, so the span that codec_schemes returns stays valid for the whole
// run. Its order is the menu order.
constexpr std::array kSchemes{
    codec_scheme_info{codec_scheme::base64, "base64", "Base64"},
    codec_scheme_info{codec_scheme::url, "url", "URL"},
    codec_scheme_info{codec_scheme::ascii, "ascii", "ASCII"},
    codec_scheme_info{codec_scheme::unicode, "unicode", "Unicode"},
    codec_scheme_info{codec_scheme::binary, "binary", "Binary"},
    codec_scheme_info{codec_scheme::hex, "hex", "Hexadecimal"},
    codec_scheme_info{codec_scheme::base64url, "base64url", "Base64 URL Safe"},
    codec_scheme_info{codec_scheme::rot13, "rot13", "ROT13"},
    codec_scheme_info{codec_scheme::morse, "morse", "Morse Code"},
};

constexpr std::string_view kNotLatin1 = "The text contains characters outside the Latin-1 range (above U+00FF)";
constexpr std::string_view kLoneSurrogate = "The text contains a lone surrogate, which has no UTF-8 form";
constexpr std::string_view kNotBase64 = "The text is not correctly encoded Base64";
constexpr std::string_view kBadPercentEscape = "URI malformed: a % escape is incomplete or does not form valid UTF-8";

error failure(std::string_view prefix, std::string_view description) {
  return error{error_kind::invalid_input, std::string(prefix) + std::string(description), std::nullopt};
}

// Each unit's number in `radix`, zero-padded to `min_digits`, separated by single spaces.
std::string join_unit_numbers(std::u16string_view units, unsigned radix, std::size_t min_digits) {
  // Sixteen digits cover the longest case, a 16-bit unit in binary; a smaller radix or a wider
  // unit would overflow the buffer.
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (i > 0) out.push_back(' ');
    char buffer[16];
    std::size_t n = 0;
    unsigned value = units[i];
    // Digits come out lowest first and are then popped in reverse. Testing at the end lets zero
    // produce one digit. "A" in binary gives 1000001, padded to 01000001, while U+20AC in
    // hexadecimal exceeds its minimum of two and stays "20ac".
    do {
      buffer[n++] = kDigits[value % radix];
      value /= radix;
    } while (value != 0);
    for (; n < min_digits; ++n) buffer[n] = '0';
    while (n > 0) out.push_back(buffer[--n]);
  }
  return out;
}

// Each unit takes exactly six characters, so a code point above U+FFFF becomes two escapes, one
// for each surrogate.
std::string unicode_escapes(std::u16string_view units) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(units.size() * 6);
  for (const char16_t u : units) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[(u >> shift) & 15]);
  }
  return out;
}

// Applying it twice restores the text, which is why both directions call it: "n" is 13, plus 13 is
// 26, modulo 26 is 0, so "a". Bytes of multi-byte sequences match neither letter range and stay
// intact.
std::string rot13(std::string_view wtf8) {
  std::string out(wtf8);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>('a' + (c - 'a' + 13) % 26);
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>('A' + (c - 'A' + 13) % 26);
  }
  return out;
}

// U+00E9 becomes the single byte E9, not its two UTF-8 bytes. One unit above U+00FF rejects the
// whole text, so no partial result escapes.
std::optional<std::string> latin1_bytes(std::u16string_view units) {
  std::string bytes;
  bytes.reserve(units.size());
  for (const char16_t u : units) {
    if (u > 0xFF) return std::nullopt;
    bytes.push_back(static_cast<char>(u));
  }
  return bytes;
}

// Each byte as the character with that code, with no UTF-8 reading.
std::string bytes_as_latin1(std::string_view bytes) {
  std::string out;
  // Codes up to U+00FF need at most two bytes each.
  out.reserve(bytes.size() * 2);
  for (const char b : bytes) text::append_wtf8(out, static_cast<unsigned char>(b));
  return out;
}

// Upper-casing comes first because the table holds capitals alone. "a b" becomes ".- / -...": the
// space has its own code, and single spaces separate the results. A unit without a code is copied
// as it is.
std::string morse_encode(std::string_view wtf8) {
  const std::u16string upper = text::upper_case(text::to_utf16(wtf8));
  std::u16string out;
  for (std::size_t i = 0; i < upper.size(); ++i) {
    if (i > 0) out.push_back(u' ');
    if (const auto code = morse_code_of(upper[i])) {
      out.append(code->begin(), code->end());
    } else {
      out.push_back(upper[i]);
    }
  }
  return text::from_utf16(out);
}

// The text split at every run of whitespace; leading or trailing whitespace gives an empty
// first or last piece.
std::vector<std::u16string_view> pieces_of(std::u16string_view units) {
  // The pieces are views into the caller's units, so that storage must outlive them.
  std::vector<std::u16string_view> pieces;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < units.size()) {
    if (!text::is_js_whitespace(units[i])) {
      ++i;
      continue;
    }
    pieces.push_back(units.substr(start, i - start));
    while (i < units.size() && text::is_js_whitespace(units[i])) ++i;
    start = i;
  }
  // This last piece is added even when empty, so the result holds at least one piece.
  pieces.push_back(units.substr(start));
  return pieces;
}

// Every piece yields one unit: "65 66" in radix 10 gives "AB". A piece without leading digits
// parses as NaN, which to_uint16 turns into U+0000.
std::string decode_unit_numbers(std::u16string_view units, int radix) {
  std::u16string out;
  for (const std::u16string_view piece : pieces_of(units)) out.push_back(to_uint16(parse_int_prefix(piece, radix)));
  return text::from_utf16(out);
}

int hex_digit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

std::string decode_unicode_escapes(std::u16string_view units) {
  std::u16string out;
  out.reserve(units.size());
  std::size_t i = 0;
  while (i < units.size()) {
    // The bound guarantees all six units of an escape before any digit is read.
    if (units[i] == u'\\' && i + 5 < units.size() && units[i + 1] == u'u') {
      int value = 0;
      bool all_hex = true;
      for (std::size_t k = 2; k < 6 && all_hex; ++k) {
        const int digit = hex_digit(units[i + k]);
        all_hex = digit >= 0;
        // A bad digit adds -1 here, but all_hex is then false and the value is discarded.
        value = value * 16 + digit;
      }
      if (all_hex) {
        out.push_back(static_cast<char16_t>(value));
        i += 6;
        continue;
      }
    }
    // A malformed escape is kept literally: just its backslash is copied, and scanning resumes at
    // the next unit.
    out.push_back(units[i++]);
  }
  return text::from_utf16(out);
}

// Pieces are joined without separators, since a real space arrives as "/": ".- / -..." gives "A
// B". Unknown pieces are copied unchanged, and the letter case lost in encoding does not come
// back.
std::string morse_decode(std::u16string_view units) {
  std::u16string out;
  for (const std::u16string_view piece : pieces_of(units)) {
    if (const auto character = character_of_morse(piece)) {
      out.push_back(*character);
    } else {
      out.append(piece);
    }
  }
  return text::from_utf16(out);
}

// Mirrors latin1_bytes: the decoded bytes become characters U+0000 to U+00FF and are not read as
// UTF-8.
result<std::string> base64_decode_text(std::string_view text) {
  auto bytes = base64_decode(text);
  if (!bytes) return failure(kDecodingFailurePrefix, kNotBase64);
  return bytes_as_latin1(*bytes);
}

}  // namespace

std::span<const codec_scheme_info> codec_schemes() { return kSchemes; }

std::optional<codec_scheme> codec_scheme_from_id(std::string_view id) { return choice_from_id(codec_schemes(), id); }

result<std::string> encode_text(codec_scheme scheme, std::string_view wtf8) {
  if (wtf8.empty()) return std::string();
  switch (scheme) {
    case codec_scheme::base64:
    case codec_scheme::base64url: {
      const auto bytes = latin1_bytes(text::to_utf16(wtf8));
      if (!bytes) return failure(kEncodingFailurePrefix, kNotLatin1);
      std::string encoded = base64_encode(*bytes);
      if (scheme == codec_scheme::base64) return encoded;
      std::string url_safe;
      for (const char c : encoded) {
        // Padding is dropped here and restored by base64url_to_base64 when decoding, so "TQ=="
        // travels as "TQ".
        if (c == '=') continue;
        url_safe.push_back(c == '+' ? '-' : c == '/' ? '_' : c);
      }
      return url_safe;
    }
    case codec_scheme::url: {
      auto encoded = percent_encode(wtf8);
      if (!encoded) return failure(kEncodingFailurePrefix, kLoneSurrogate);
      return std::move(*encoded);
    }
    case codec_scheme::ascii: return join_unit_numbers(text::to_utf16(wtf8), 10, 1);
    case codec_scheme::unicode: return unicode_escapes(text::to_utf16(wtf8));
    case codec_scheme::binary: return join_unit_numbers(text::to_utf16(wtf8), 2, 8);
    case codec_scheme::hex: return join_unit_numbers(text::to_utf16(wtf8), 16, 2);
    case codec_scheme::rot13: return rot13(wtf8);
    case codec_scheme::morse: return morse_encode(wtf8);
  }
  // Each enumerator returns above, so just a value outside the enum gets here; a new scheme needs
  // its own case in both switches.
  return failure(kEncodingFailurePrefix, "Unknown error");
}

result<std::string> decode_text(codec_scheme scheme, std::string_view wtf8) {
  // Without this early return, pieces_of would hand the numeric schemes one empty piece, and empty
  // text would decode to U+0000.
  if (wtf8.empty()) return std::string();
  switch (scheme) {
    case codec_scheme::base64: return base64_decode_text(wtf8);
    case codec_scheme::base64url: return base64_decode_text(base64url_to_base64(wtf8));
    case codec_scheme::url: {
      auto decoded = percent_decode(wtf8);
      if (!decoded) return failure(kDecodingFailurePrefix, kBadPercentEscape);
      return std::move(*decoded);
    }
    case codec_scheme::ascii: return decode_unit_numbers(text::to_utf16(wtf8), 10);
    case codec_scheme::unicode: return decode_unicode_escapes(text::to_utf16(wtf8));
    case codec_scheme::binary: return decode_unit_numbers(text::to_utf16(wtf8), 2);
    case codec_scheme::hex: return decode_unit_numbers(text::to_utf16(wtf8), 16);
    case codec_scheme::rot13: return rot13(wtf8);
    case codec_scheme::morse: return morse_decode(text::to_utf16(wtf8));
  }
  return failure(kDecodingFailurePrefix, "Unknown error");
}

}  // namespace vellumtide::tools
