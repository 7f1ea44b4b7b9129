#include "engine/json/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace vellumtide::json {

char* write_number(char* out, double d) noexcept {
  if (!std::isfinite(d)) {
    std::memcpy(out, "null", 4);
    return out + 4;
  }
  if (d == 0) {
    *out = '0';
    return out + 1;
  }
  // Integers below 2^53 print exactly as integers, which is also what ECMAScript gives.
  if (std::fabs(d) < 9007199254740992.0 && d == std::trunc(d)) {
    return std::to_chars(out, out + kMaxNumberText, static_cast<std::int64_t>(d)).ptr;
  }
  char sci[kMaxNumberText];
  *std::to_chars(sci, sci + sizeof sci - 1, d, std::chars_format::scientific).ptr = '\0';
  const char* s = sci;
  char* o = out;
  if (*s == '-') {
    *o++ = '-';
    ++s;
  }
  // Shortest digits d1...dk and n, the exponent of 0.d1...dk x 10^n.
  char digits[24];
  int k = 0;
  const char* e = s;
  while (*e != 'e') {
    if (*e != '.') digits[k++] = *e;
    ++e;
  }
  const int n = std::atoi(e + 1) + 1;
  if (k <= n && n <= 21) {
    std::memcpy(o, digits, static_cast<std::size_t>(k));
    o += k;
    std::memset(o, '0', static_cast<std::size_t>(n - k));
    return o + (n - k);
  }
  if (0 < n && n <= 21) {
    std::memcpy(o, digits, static_cast<std::size_t>(n));
    o += n;
    *o++ = '.';
    std::memcpy(o, digits + n, static_cast<std::size_t>(k - n));
    return o + (k - n);
  }
  if (-6 < n && n <= 0) {
    *o++ = '0';
    *o++ = '.';
    std::memset(o, '0', static_cast<std::size_t>(-n));
    o += -n;
    std::memcpy(o, digits, static_cast<std::size_t>(k));
    return o + k;
  }
  *o++ = digits[0];
  if (k > 1) {
    *o++ = '.';
    std::memcpy(o, digits + 1, static_cast<std::size_t>(k - 1));
    o += k - 1;
  }
  *o++ = 'e';
  *o++ = n - 1 < 0 ? '-' : '+';
  return std::to_chars(o, o + 8, std::abs(n - 1)).ptr;
}

std::string number_text(double d) {
  char buffer[kMaxNumberText];
  return std::string(buffer, write_number(buffer, d));
}

}  // namespace vellumtide::json
