#include "engine/text/line_index.h"

#include <bit>
#include <cstring>
#include <limits>

#include "engine/text/utf.h"

namespace vellumtide::text {
namespace {

// The blocks of the right-to-left scripts (Hebrew to Arabic Extended-A, the right-to-left
// mark, the Hebrew and Arabic presentation forms, and the historic scripts of the
// supplementary planes): a cover of every right-to-left letter, so "false" is certain.
bool in_rtl_block(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || c == 0x200F || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
         (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

// A mark in the top bit of each byte of `word` that is not printable ASCII (below U+0020,
// U+007F, or part of a longer sequence): the bytes the slow path must look at.
std::uint64_t unprintable_bytes(std::uint64_t word) {
  constexpr std::uint64_t kTop = 0x8080808080808080ULL;
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  const std::uint64_t low = word & ~kTop;
  const std::uint64_t below_space = ~((low | kTop) - 0x20 * kOnes) & kTop;
  const std::uint64_t delete_char = (low + kOnes) & kTop;
  return (word & kTop) | below_space | delete_char;
}

}  // namespace

std::optional<utf16_line_index> index_utf16_lines(std::string_view utf8) {
  utf16_line_index index;
  // Room for lines of eight bytes on average, more than most texts need: growing the list
  // copies it, a third of the time for a big text. Pages never written are never backed.
  index.starts.reserve(utf8.size() / 8 + 1);
  index.starts.push_back(0);
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t size = utf8.size();
  std::size_t units = 0;
  for (std::size_t at = 0; at < size;) {
    // Runs of printable ASCII, the bulk of a JSON text, are counted eight bytes at a time.
    if (at + 8 <= size) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + at, 8);
      if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
      const std::uint64_t marks = unprintable_bytes(word);
      const std::size_t plain = marks == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(marks)) / 8;
      at += plain;
      units += plain;
      if (plain == 8) continue;
    }
    const unsigned char c = bytes[at];
    if (c < 0x80) {
      ++at;
      ++units;
      if (c == '\n') {
        ++index.lf;
        index.starts.push_back(static_cast<std::uint32_t>(units));
      } else if (c == '\r') {
        if (at < size && bytes[at] == '\n') {
          ++at;
          ++units;
          ++index.crlf;
        } else {
          ++index.cr;
        }
        index.starts.push_back(static_cast<std::uint32_t>(units));
      } else if (c != '\t' && (c < 0x20 || c == 0x7F)) {
        index.basic_ascii = false;
      }
    } else {
      if (utf8_sequence_length(utf8, at) == 0) return std::nullopt;
      const char32_t point = decode_wtf8(utf8, at);
      units += point >= 0x10000 ? 2 : 1;
      index.basic_ascii = false;
      index.might_hold_rtl = index.might_hold_rtl || in_rtl_block(point);
      index.might_hold_separators = index.might_hold_separators || point == 0x2028 || point == 0x2029;
      index.single_byte = index.single_byte && point >= 0xA0 && point <= 0xFF;
    }
    if (units > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  index.units = units;
  return index;
}

std::string single_byte_text(std::string_view utf8) {
  std::string bytes(utf8.size(), '\0');
  char* out = bytes.data();
  const char* in = utf8.data();
  const char* const end = in + utf8.size();
  while (in < end) {
    // ASCII is copied eight bytes at a time.
    if (end - in >= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, in, 8);
      if ((word & 0x8080808080808080ULL) == 0) {
        std::memcpy(out, in, 8);
        in += 8;
        out += 8;
        continue;
      }
    }
    const auto lead = static_cast<unsigned char>(*in++);
    if (lead < 0x80 || in == end) {
      *out++ = static_cast<char>(lead);
      continue;
    }
    // 0xC2 or 0xC3 and one more byte: the character's number is below 0x100.
    *out++ = static_cast<char>(((lead & 0x03) << 6) | (static_cast<unsigned char>(*in++) & 0x3F));
  }
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
  return bytes;
}

}  // namespace vellumtide::text
