/*
 * Encoding packs three bytes into a 24-bit group and cuts it into four 6-bit indexes into the
 * alphabet. Decoding strips whitespace and padding first, then feeds sextets through a bit buffer
 * that releases a byte whenever eight bits are ready. URL-safe text has to pass through
 * base64url_to_base64 before base64_decode, because the reverse table knows just the standard
 * alphabet.
 */
#include "engine/tools/codecs/base64.h"

#include <array>
#include <cstdint>

namespace vellumtide::tools {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kNotInAlphabet = -1;

constexpr std::array<std::int8_t, 256> make_reverse_table() {
  std::array<std::int8_t, 256> table{};
  // Zero is the value of "A", so unused slots need a distinct marker.
  table.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}
constexpr auto kReverse = make_reverse_table();

// The whitespace a browser's Base64 reading skips: tab, line feed, form feed, carriage return, space.
bool is_ascii_whitespace(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

}  // namespace

std::string base64_encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  const auto byte = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])); };
  for (; i + 3 <= bytes.size(); i += 3) {
    // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46: "TWFu".
    const std::uint32_t group = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    out.push_back(kAlphabet[group >> 18]);
    out.push_back(kAlphabet[(group >> 12) & 63]);
    out.push_back(kAlphabet[(group >> 6) & 63]);
    out.push_back(kAlphabet[group & 63]);
  }
  const std::size_t left = bytes.size() - i;
  if (left > 0) {
    // The absent bytes count as zero bits: "M" alone gives 19 and 16, hence "TQ==".
    const std::uint32_t group = byte(i) << 16 | (left == 2 ? byte(i + 1) << 8 : 0);
    out.push_back(kAlphabet[group >> 18]);
    out.push_back(kAlphabet[(group >> 12) & 63]);
    out.push_back(left == 2 ? kAlphabet[(group >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
  std::string data;
  data.reserve(text.size());
  for (const char c : text) {
    if (!is_ascii_whitespace(c)) data.push_back(c);
  }
  if (data.size() % 4 == 0) {
    for (int dropped = 0; dropped < 2 && !data.empty() && data.back() == '='; ++dropped) data.pop_back();
  }
  // One spare character carries six bits, too few for a byte.
  if (data.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(data.size() / 4 * 3 + 2);
  std::uint32_t buffer = 0;
  int bits = 0;
  for (const char c : data) {
    const std::int8_t sextet = kReverse[static_cast<unsigned char>(c)];
    if (sextet == kNotInAlphabet) return std::nullopt;
    // Old bits shift off the top harmlessly because the type is unsigned; at most 14 pending bits
    // matter here.
    buffer = (buffer << 6) | static_cast<std::uint32_t>(sextet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  return out;
}

// "TWE" becomes "TWE=". A length with remainder 1 gets three "=", of which base64_decode drops two
// and rejects the third.
std::string base64url_to_base64(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '-') c = '+';
    else if (c == '_') c = '/';
  }
  while (out.size() % 4 != 0) out.push_back('=');
  return out;
}

}  // namespace vellumtide::tools
