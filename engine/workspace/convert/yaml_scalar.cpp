/*
 * Decides which JSON type a YAML scalar's text stands for. Plain text is tried as null, boolean,
 * integer and float in turn and otherwise stays a string; a standard tag picks the type first and
 * the text then only supplies the value. Both routes share resolve_int and resolve_float, which
 * write their result only on a match, so a failed attempt leaves the default string type in place.
 * Integers and floats both end up as doubles, and yaml_key_text turns a resolved scalar into a
 * member name.
 */
#include "engine/workspace/convert/yaml_scalar.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/json/number_text.h"

namespace vellumtide::workspace::convert {
namespace {

constexpr std::string_view kTagPrefix = "tag:yaml.org,2002:";

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Empty text fails, so a lone sign is not taken for an integer.
bool all_of(std::string_view s, bool (*pred)(char)) {
  if (s.empty()) return false;
  for (const char c : s) {
    if (!pred(c)) return false;
  }
  return true;
}

// Drops one sign at most: "+-1" leaves "-1", which the digit checks then refuse.
std::string_view without_sign(std::string_view s) {
  return !s.empty() && (s[0] == '-' || s[0] == '+') ? s.substr(1) : s;
}

bool is_null_text(std::string_view s) { return s.empty() || s == "~" || s == "null" || s == "Null" || s == "NULL"; }

bool is_bool_text(std::string_view s, bool& value) {
  if (s == "true" || s == "True" || s == "TRUE") return value = true, true;
  if (s == "false" || s == "False" || s == "FALSE") return value = false, true;
  return false;
}

// [-+]?[0-9]+
bool is_decimal_int(std::string_view s) { return all_of(without_sign(s), is_digit); }

// [-+]?(\.[0-9]+|[0-9]+(\.[0-9]*)?)([eE][-+]?[0-9]+)? with either a dot or an exponent.
bool is_float_text(std::string_view s) {
  s = without_sign(s);
  std::size_t i = 0;
  std::size_t int_digits = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++int_digits;
  bool dot = false;
  std::size_t frac_digits = 0;
  if (i < s.size() && s[i] == '.') {
    dot = true;
    ++i;
    while (i < s.size() && is_digit(s[i])) ++i, ++frac_digits;
  }
  if (int_digits == 0 && frac_digits == 0) return false;
  bool exponent = false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    std::size_t exp_digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++exp_digits;
    // An exponent mark needs digits after it, so "1e" and "1e+" are not floats.
    if (exp_digits == 0) return false;
    exponent = true;
  }
  // Bare digits such as "12" are refused here and left to resolve_int.
  return i == s.size() && (dot || exponent);
}

bool is_special_float(std::string_view s, double& value) {
  const std::string_view body = without_sign(s);
  if (body == ".inf" || body == ".Inf" || body == ".INF") {
    // Reading s[0] needs no empty check, because a matching body means s has characters.
    value = s[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return true;
  }
  // The comparison uses s rather than body, so a signed "-.nan" does not match.
  if (s == ".nan" || s == ".NaN" || s == ".NAN") {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  return false;
}

// Decimal text to the nearest double, as ECMAScript's parseFloat reads it; magnitudes out of
// range become infinity or zero.
double decimal_value(std::string_view s) {
  const bool negative = !s.empty() && s[0] == '-';
  // std::from_chars accepts no leading plus, so the sign is removed here and a minus is put back
  // at the return, which also keeps "-0" as negative zero.
  const std::string_view body = without_sign(s);
  double value = 0;
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  (void)end;
  // On this error from_chars leaves value untouched and does not tell overflow from underflow, so
  // the text itself has to settle it.
  if (ec == std::errc::result_out_of_range) {
    // Overflow when the decimal exponent of the leading digit is positive, else underflow.
    const std::size_t e = body.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
      std::string_view digits = body.substr(e + 1);
      const bool minus = !digits.empty() && digits[0] == '-';
      digits = without_sign(digits);
      // Capping at a billion keeps a very long exponent from overflowing the integer; that is
      // already far outside the range of a double.
      for (const char c : digits) exponent = std::min<long long>(exponent * 10 + (c - '0'), 1'000'000'000);
      if (minus) exponent = -exponent;
    }
    const std::string_view mantissa = body.substr(0, e);
    const std::size_t first = mantissa.find_first_of("123456789");
    const std::size_t dot = std::min(mantissa.find('.'), mantissa.size());
    // The sum of exponent and lead shows the direction: "1e400" gives 400 + 1, so infinity, while
    // "0.001e-400" gives -400 - 3, so zero.
    const long long lead = first < dot ? static_cast<long long>(dot - first) : -static_cast<long long>(first - dot);
    value = exponent + lead > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

// Expects digits already checked for the radix; OR with 0x20 lowercases a hex letter, so "1F"
// gives 1 * 16 + 15 = 31. Accumulating in a double lets long literals lose precision instead of
// wrapping around.
double radix_value(std::string_view digits, int radix) {
  double value = 0;
  for (const char c : digits) {
    const int d = is_digit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
    value = value * radix + d;
  }
  return value;
}

yaml_scalar number(double d) { return {yaml_scalar::type::number, false, d}; }

// The core schema's integer forms: decimal, 0o octal, 0x hexadecimal.
bool resolve_int(std::string_view s, yaml_scalar& out) {
  // A leading zero does not mean octal: "010" is 10, while "0o10" is 8. The prefixed forms take no
  // sign and need at least one digit, so "-0x1F" and "0x" match nothing here.
  if (is_decimal_int(s)) return out = number(decimal_value(s)), true;
  if (s.size() > 2 && s[0] == '0' && s[1] == 'o' && all_of(s.substr(2), [](char c) { return c >= '0' && c <= '7'; })) {
    return out = number(radix_value(s.substr(2), 8)), true;
  }
  if (s.size() > 2 && s[0] == '0' && s[1] == 'x' && all_of(s.substr(2), is_hex)) {
    return out = number(radix_value(s.substr(2), 16)), true;
  }
  return false;
}

bool resolve_float(std::string_view s, yaml_scalar& out) {
  double special = 0;
  if (is_special_float(s, special)) return out = number(special), true;
  if (is_float_text(s)) return out = number(decimal_value(s)), true;
  return false;
}

}  // namespace

// An empty plain scalar is null. The first-character test lets ordinary words skip the pattern
// checks, so a new pattern that starts with another character must be added to that test too.
yaml_scalar resolve_plain_scalar(std::string_view s) {
  yaml_scalar out;
  if (s.empty()) return {yaml_scalar::type::null};
  const char c = s[0];
  // Only these first characters can start anything but a string.
  if (!(is_digit(c) || c == '-' || c == '+' || c == '.' || c == '~' || c == 'n' || c == 'N' || c == 't' || c == 'T' ||
        c == 'f' || c == 'F')) {
    return out;
  }
  if (is_null_text(s)) return {yaml_scalar::type::null};
  if (bool b; is_bool_text(s, b)) return {yaml_scalar::type::boolean, b};
  // When neither matches, out still has its default type, string.
  if (resolve_int(s, out) || resolve_float(s, out)) return out;
  return out;
}

// A tag outside the standard prefix gives a string at once; "str" and unknown standard names reach
// the same result at the final return. The null tag ignores the text altogether.
yaml_scalar resolve_tagged_scalar(std::string_view tag, std::string_view s) {
  if (!tag.starts_with(kTagPrefix)) return {};
  const std::string_view name = tag.substr(kTagPrefix.size());
  yaml_scalar out;
  if (name == "null") return {yaml_scalar::type::null};
  if (name == "bool") return {yaml_scalar::type::boolean, !s.empty() && (s[0] == 't' || s[0] == 'T')};
  if (name == "int") {
    if (resolve_int(s, out)) return out;
    return number(std::numeric_limits<double>::quiet_NaN());
  }
  if (name == "float") {
    // Float goes first, but the integer forms are accepted as well, so a float tag on "3" gives 3
    // and on "0x10" gives 16.
    if (resolve_float(s, out) || resolve_int(s, out)) return out;
    return number(std::numeric_limits<double>::quiet_NaN());
  }
  return out;
}

// Only string keys use the text argument. Other kinds are written from the resolved value, so keys
// spelled "0x10" and "16" take the same member name.
std::string yaml_key_text(const yaml_scalar& key, std::string_view text) {
  switch (key.kind) {
    case yaml_scalar::type::null: return {};
    case yaml_scalar::type::boolean: return key.boolean ? "true" : "false";
    case yaml_scalar::type::number:
      // NaN and the infinities have no JSON number form, so they are spelled out before
      // number_text is asked.
      if (std::isnan(key.number)) return "NaN";
      if (std::isinf(key.number)) return key.number < 0 ? "-Infinity" : "Infinity";
      return json::number_text(key.number);
    case yaml_scalar::type::string: return std::string(text);
  }
  return std::string(text);
}

}  // namespace vellumtide::workspace::convert
