#include "engine/text/number_from_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/text/utf.h"

namespace vellumtide::text {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int digit_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// StrUnsignedDecimalLiteral without Infinity: (digits ("." digits?)? | "." digits) exponent?
bool is_unsigned_decimal(std::string_view s) {
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && is_digit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == s.size();
}

// Where the first significant digit stands: 1 for the units, 0 for tenths, -1 for
// hundredths... A digit string of zeros stands nowhere and counts as tiny.
long long decimal_magnitude(std::string_view s) {
  constexpr long long kFar = 1'000'000'000;
  std::size_t i = 0;
  while (i < s.size() && s[i] == '0') ++i;
  long long position = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++position;
  if (position == 0 && i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] == '0') ++i, --position;
    if (i == s.size() || !is_digit(s[i])) return -kFar;
  }
  const std::size_t e = s.find_first_of("eE");
  if (e == std::string_view::npos) return position;
  std::size_t j = e + 1;
  const bool negative = s[j] == '-';
  if (s[j] == '+' || s[j] == '-') ++j;
  long long exponent = 0;
  for (; j < s.size() && exponent < kFar; ++j) exponent = exponent * 10 + (s[j] - '0');
  return position + (negative ? -exponent : exponent);
}

double unsigned_decimal(std::string_view s) {
  double out = 0;
  const auto parsed = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars reports overflow and underflow alike and leaves the value alone.
  if (parsed.ec == std::errc::result_out_of_range) return decimal_magnitude(s) > 0 ? kInfinity : 0.0;
  return out;
}

double prefixed_integer(std::string_view s) {
  int bits = 0;
  switch (s[1]) {
    case 'x': case 'X': bits = 4; break;
    case 'o': case 'O': bits = 3; break;
    case 'b': case 'B': bits = 1; break;
    default: return kNaN;
  }
  const std::string_view digits = s.substr(2);
  if (digits.empty()) return kNaN;
  for (const char c : digits) {
    if (digit_value(c) >= (1 << bits)) return kNaN;
  }
  return power_of_two_radix_value(digits, bits);
}

}  // namespace

double power_of_two_radix_value(std::string_view digits, int bits_per_digit) {
  std::size_t start = 0;
  while (start < digits.size() && digits[start] == '0') ++start;
  // Keep the top 64 bits and fold every lower bit into one sticky bit: a 64-bit integer has
  // room for the 53 kept bits, the rounding bit and the sticky bit, so converting it to
  // double rounds exactly as the full value would.
  std::uint64_t top = 0;
  int kept = 0;
  bool sticky = false;
  int dropped = 0;
  for (std::size_t i = start; i < digits.size(); ++i) {
    const int value = digit_value(digits[i]);
    for (int bit = bits_per_digit - 1; bit >= 0; --bit) {
      const bool on = (value >> bit) & 1;
      if (kept == 0 && !on) continue;  // leading zero bits of the first digit
      if (kept < 64) {
        top = (top << 1) | (on ? 1 : 0);
        ++kept;
      } else {
        sticky |= on;
        if (++dropped > 2000) return kInfinity;
      }
    }
  }
  return std::ldexp(static_cast<double>(top | (sticky ? 1 : 0)), dropped);
}

double string_to_number(std::string_view wtf8) {
  const std::string_view s = trim_js_whitespace(wtf8);
  if (s.empty()) return 0;
  if (s.size() > 1 && s[0] == '0' && !is_digit(s[1]) && s[1] != '.' && s[1] != 'e' && s[1] != 'E') {
    return prefixed_integer(s);
  }
  std::string_view magnitude = s;
  const bool negative = s[0] == '-';
  if (s[0] == '+' || s[0] == '-') magnitude.remove_prefix(1);
  if (magnitude == "Infinity") return negative ? -kInfinity : kInfinity;
  if (!is_unsigned_decimal(magnitude)) return kNaN;
  const double out = unsigned_decimal(magnitude);
  return negative ? -out : out;
}

}  // namespace vellumtide::text
