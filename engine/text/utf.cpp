/*
 * Checks, decodes and encodes UTF-8 and WTF-8, which also lets a lone surrogate stand as three
 * bytes. Validation and decoding share one classifier of byte sequences: validation has it refuse
 * surrogates, decoding has it accept them. The decoder moves the caller's position past what it
 * read, by one byte when the input is malformed, so the loops built on it for conversion, offsets
 * and whitespace always advance. Nothing is kept between calls.
 */
#include "engine/text/utf.h"

#include <cstdint>

namespace vellumtide::text {
namespace {

// Length of the well-formed UTF-8 sequence at `pos`, or 0 when it is not well-formed.
// With `allow_surrogates`, ED A0..BF sequences (WTF-8 lone surrogates) count as well-formed.
std::size_t sequence_length(std::string_view s, std::size_t pos, bool allow_surrogates) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const std::size_t left = s.size() - pos;
  const unsigned char b0 = byte(pos);
  if (b0 < 0x80) return 1;
  const auto cont = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
  // C0 and C1 are left out because they could only encode values below 0x80, which fit in one
  // byte; they fall through to 0, as stray continuation bytes do.
  if (b0 >= 0xC2 && b0 <= 0xDF) return left >= 2 && cont(pos + 1) ? 2 : 0;
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (left < 3 || !cont(pos + 1) || !cont(pos + 2)) return 0;
    const unsigned char b1 = byte(pos + 1);
    // E0 followed by less than A0 would spell a value below 0x800, which has a two-byte form.
    if (b0 == 0xE0 && b1 < 0xA0) return 0;
    // ED A0 is where U+D800 begins, so this one test covers the whole surrogate range up to
    // U+DFFF.
    if (b0 == 0xED && b1 >= 0xA0 && !allow_surrogates) return 0;
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (left < 4 || !cont(pos + 1) || !cont(pos + 2) || !cont(pos + 3)) return 0;
    const unsigned char b1 = byte(pos + 1);
    // The second byte alone settles both limits: F0 90 starts at U+10000, and F4 8F is the last
    // prefix up to U+10FFFF.
    if (b0 == 0xF0 && b1 < 0x90) return 0;
    if (b0 == 0xF4 && b1 >= 0x90) return 0;
    return 4;
  }
  return 0;
}

}  // namespace

std::size_t utf8_sequence_length(std::string_view bytes, std::size_t pos) {
  return sequence_length(bytes, pos, false);
}

std::size_t find_invalid_utf8(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // ASCII runs are the common case; skip them eight bytes at a time.
    while (pos + 8 <= bytes.size()) {
      std::uint64_t chunk;
      // The copy allows a read at any alignment, and the byte order does not matter because the
      // mask tests the top bit of all eight bytes.
      __builtin_memcpy(&chunk, bytes.data() + pos, 8);
      if (chunk & 0x8080808080808080ULL) break;
      pos += 8;
    }
    if (pos >= bytes.size()) break;
    // This handles one character, ASCII or not, after a failed skip or in the last seven bytes;
    // the outer loop then tries the skip again.
    const std::size_t n = sequence_length(bytes, pos, false);
    if (n == 0) return pos;
    pos += n;
  }
  return std::string_view::npos;
}

bool is_valid_utf8(std::string_view bytes) { return find_invalid_utf8(bytes) == std::string_view::npos; }

char32_t decode_wtf8(std::string_view text, std::size_t& pos) {
  const std::size_t n = sequence_length(text, pos, true);
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[pos + i])); };
  char32_t c;
  switch (n) {
    case 1: c = byte(0); break;
    case 2: c = ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F); break;
    case 3: c = ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F); break;
    case 4:
      c = ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
      break;
    // Only one byte is consumed, so a valid character right after a broken lead byte is still
    // decoded.
    default: ++pos; return kReplacementCharacter;
  }
  pos += n;
  return c;
}

// Surrogates are encoded like other three-byte values, which is what lets from_utf16 keep an
// unpaired one. U+20AC becomes E2 82 AC.
void append_wtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Counts from the byte values without decoding: "a€😀" gives 1 + 1 + 2 = 4.
std::size_t utf16_length(std::string_view wtf8) {
  std::size_t units = 0;
  for (const char ch : wtf8) {
    const auto b = static_cast<unsigned char>(ch);
    if ((b & 0xC0) != 0x80) ++units;  // every lead byte starts one unit
    if (b >= 0xF0) ++units;           // four-byte sequences are surrogate pairs
  }
  return units;
}

std::size_t byte_offset_of_utf16(std::string_view wtf8, std::size_t units) {
  std::size_t pos = 0;
  std::size_t seen = 0;
  while (pos < wtf8.size()) {
    const std::size_t start = pos;
    const char32_t c = decode_wtf8(wtf8, pos);
    seen += c >= 0x10000 ? 2 : 1;
    // A count that falls inside a surrogate pair gives the start of its character: for "😀" and 1
    // unit, `seen` is 2 and the result is 0.
    if (seen > units) return start;
  }
  return wtf8.size();
}

std::u16string to_utf16(std::string_view wtf8) {
  std::u16string out;
  // The byte count is enough room, since no sequence yields more units than it has bytes.
  out.reserve(wtf8.size());
  std::size_t pos = 0;
  while (pos < wtf8.size()) {
    const char32_t c = decode_wtf8(wtf8, pos);
    if (c >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600; its top ten bits give D83D and its low ten give DE00.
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
    char32_t c = units[i];
    // A high surrogate is joined only to a low one right after it, and the bounds test comes
    // before that read. Otherwise the unit passes through alone.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    }
    append_wtf8(out, c);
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
      // The replacement takes three bytes, as the surrogate did, so the output keeps the input's
      // length.
      append_wtf8(out, kReplacementCharacter);
    } else {
      out.append(wtf8.substr(start, pos - start));
    }
  }
  return out;
}

bool is_js_whitespace(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F:
    case 0x3000: case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// Only the ends are read: a long text is not decoded for the few characters trimmed.
std::string_view trim_js_whitespace(std::string_view wtf8) {
  std::size_t begin = 0;
  while (begin < wtf8.size()) {
    std::size_t next = begin;
    if (!is_js_whitespace(decode_wtf8(wtf8, next))) break;
    begin = next;
  }
  std::size_t end = wtf8.size();
  while (end > begin) {
    // Back to the lead byte of the last sequence; a malformed one is not whitespace.
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(wtf8[start]) & 0xC0) == 0x80) --start;
    std::size_t after = start;
    // The second test matters when stray continuation bytes follow whitespace: the decode then
    // ends before `end`, and trimming would drop those bytes too.
    if (!is_js_whitespace(decode_wtf8(wtf8, after)) || after != end) break;
    end = start;
  }
  return wtf8.substr(begin, end - begin);
}

std::string collapse_js_whitespace(std::string_view wtf8) {
  std::string out;
  out.reserve(wtf8.size());
  bool pending_space = false;
  std::size_t pos = 0;
  while (pos < wtf8.size()) {
    const std::size_t start = pos;
    const char32_t c = decode_wtf8(wtf8, pos);
    if (is_js_whitespace(c)) {
      pending_space = true;
      continue;
    }
    // A space is written only once more text follows, so runs shrink to one and both ends lose
    // theirs: " a \n b " becomes "a b".
    if (pending_space && !out.empty()) out.push_back(' ');
    pending_space = false;
    out.append(wtf8.substr(start, pos - start));
  }
  return out;
}

}  // namespace vellumtide::text
