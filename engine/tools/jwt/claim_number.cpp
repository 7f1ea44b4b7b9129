/*
 * Turns a claim into a finite double: a number passes straight through, while a string is trimmed,
 * tried as a prefixed integer and then held against the decimal grammar before strtod converts it.
 * The grammar check must come first, because strtod also takes "inf", "nan" and hex floats and
 * stops silently at trailing text.
 */
#include "engine/tools/jwt/claim_number.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/text/utf.h"
#include "engine/tools/codecs/radix_integer.h"

namespace vellumtide::tools {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::optional<double> prefixed_integer(std::string_view s) {
  // A bare "0x" has no digits and is refused. So is a signed form: "-0x10" goes on to the decimal
  // check, which stops at the x and refuses it too.
  if (s.size() < 3 || s[0] != '0') return std::nullopt;
  int bits = 0;
  int radix = 0;
  switch (s[1]) {
    case 'x': case 'X': bits = 4; radix = 16; break;
    case 'o': case 'O': bits = 3; radix = 8; break;
    case 'b': case 'B': bits = 1; radix = 2; break;
    default: return std::nullopt;
  }
  const std::string_view digits = s.substr(2);
  for (const char c : digits) {
    // 99 is above every radix, so a character that is no hex digit fails the test below, just as
    // the 2 in "0b12" does.
    int value = 99;
    if (is_digit(c)) value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (value >= radix) return std::nullopt;
  }
  return power_of_two_radix_value(digits, bits);
}

// StrDecimalLiteral without Infinity: sign? (digits ("." digits?)? | "." digits) exponent?
bool is_decimal_literal(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t integer_digits = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++integer_digits;
  std::size_t fraction_digits = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && is_digit(s[i])) ++i, ++fraction_digits;
  }
  // Digits on one side of the point are enough: "5." and ".5" pass, "." and "+" do not.
  if (integer_digits + fraction_digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  return i == s.size();
}

std::optional<double> number_from_text(std::string_view claim_text) {
  const std::string_view s = text::trim_js_whitespace(claim_text);
  if (s.empty()) return std::nullopt;
  if (auto n = prefixed_integer(s)) return n;
  if (!is_decimal_literal(s)) return std::nullopt;
  // strtod needs terminated text, which a view does not promise, hence the copy.
  return std::strtod(std::string(s).c_str(), nullptr);
}

}  // namespace

std::optional<double> usable_claim_number(const json::value& claim) {
  std::optional<double> n;
  if (claim.is_number()) n = claim.as_number();
  else if (claim.is_string()) n = number_from_text(claim.as_string());
  // "1e400" fits the grammar but overflows to infinity, and is dropped here.
  if (!n || !std::isfinite(*n)) return std::nullopt;
  return n;
}

}  // namespace vellumtide::tools
