#include "engine/tools/codecs/radix_integer.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace vellumtide::tools {
namespace {

int digit_value(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'z') return c - u'a' + 10;
  if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
  return 99;
}

}  // namespace

double power_of_two_radix_value(std::string_view digits, int bits_per_digit) {
  std::size_t start = 0;
  while (start < digits.size() && digits[start] == '0') ++start;
  // Keep the top 64 bits and fold every lower bit into one sticky bit, so the conversion to
  // double rounds exactly as the full value would.
  std::uint64_t top = 0;
  int kept = 0;
  bool sticky = false;
  int dropped = 0;
  for (std::size_t i = start; i < digits.size(); ++i) {
    const int value = digit_value(static_cast<unsigned char>(digits[i]));
    for (int bit = bits_per_digit - 1; bit >= 0; --bit) {
      const bool on = (value >> bit) & 1;
      if (kept == 0 && !on) continue;  // leading zero bits of the first digit
      if (kept < 64) {
        top = (top << 1) | (on ? 1 : 0);
        ++kept;
      } else {
        sticky |= on;
        ++dropped;
        if (dropped > 2000) return std::numeric_limits<double>::infinity();
      }
    }
  }
  return std::ldexp(static_cast<double>(top | (sticky ? 1 : 0)), dropped);
}

double parse_int_prefix(std::u16string_view piece, int radix) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < piece.size() && (piece[pos] == u'+' || piece[pos] == u'-')) negative = piece[pos++] == u'-';
  if (radix == 16 && pos + 1 < piece.size() && piece[pos] == u'0' && (piece[pos + 1] == u'x' || piece[pos + 1] == u'X')) {
    pos += 2;
  }
  std::string digits;
  while (pos < piece.size() && digit_value(piece[pos]) < radix) digits.push_back(static_cast<char>(piece[pos++]));
  if (digits.empty()) return std::numeric_limits<double>::quiet_NaN();
  const double magnitude = radix == 10 ? std::strtod(digits.c_str(), nullptr)
                                       : power_of_two_radix_value(digits, radix == 16 ? 4 : 1);
  return negative ? -magnitude : magnitude;
}

char16_t to_uint16(double d) {
  if (!std::isfinite(d)) return 0;
  double r = std::fmod(std::trunc(d), 65536.0);
  if (r < 0) r += 65536.0;
  return static_cast<char16_t>(r);
}

}  // namespace vellumtide::tools
