/*
 * Reads the leading digits of a piece as a double, then wraps that number into one UTF-16 unit.
 */
#include "engine/tools/codecs/radix_integer.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/text/number_from_text.h"

namespace vellumtide::tools {
namespace {

int digit_value(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'z') return c - u'a' + 10;
  if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
  // 99 is above any radix used here, so it ends the digit run.
  return 99;
}

}  // namespace

double parse_int_prefix(std::u16string_view piece, int radix) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < piece.size() && (piece[pos] == u'+' || piece[pos] == u'-')) negative = piece[pos++] == u'-';
  // "0x" with no digits after it leaves nothing to parse and gives NaN.
  if (radix == 16 && pos + 1 < piece.size() && piece[pos] == u'0' && (piece[pos + 1] == u'x' || piece[pos + 1] == u'X')) {
    pos += 2;
  }
  std::string digits;
  while (pos < piece.size() && digit_value(piece[pos]) < radix) digits.push_back(static_cast<char>(piece[pos++]));
  if (digits.empty()) return std::numeric_limits<double>::quiet_NaN();
  // Only radix 2, 10 and 16 work: anything but 10 and 16 is read as one bit per digit.
  const double magnitude = radix == 10 ? text::string_to_number(digits)
                                       : text::power_of_two_radix_value(digits, radix == 16 ? 4 : 1);
  return negative ? -magnitude : magnitude;
}

char16_t to_uint16(double d) {
  if (!std::isfinite(d)) return 0;
  // 65601 wraps to 65, and -1 becomes 65535 once the negative remainder is shifted up.
  double r = std::fmod(std::trunc(d), 65536.0);
  if (r < 0) r += 65536.0;
  return static_cast<char16_t>(r);
}

}  // namespace vellumtide::tools
