/*
 * Evaluates one operator on operands that are already computed, giving a value or an error.
 * apply_binary first picks out the operators with conversion rules of their own, passing work to
 * relational, add and regex_match; the arithmetic and bit operators that remain share one
 * conversion of both sides to numbers. apply_unary is built the same way. Outside the equality
 * operators the left operand is converted before the right, and the first conversion to fail ends
 * the evaluation with its error. No state is kept between calls.
 */
#include "engine/views/jsonpath/operators.h"

#include <cmath>
#include <limits>

namespace vellumtide::jsonpath {
namespace {

// Both sides become primitives before the choice between joining and adding, so an object whose
// primitive is a string joins too. 1 + "2" gives "12", while true + 1 gives 2.
result<js_value> add(const js_value& a, const js_value& b) {
  auto pa = to_primitive(a);
  if (!pa) return pa;
  auto pb = to_primitive(b);
  if (!pb) return pb;
  if (pa->type() == js_type::string || pb->type() == js_type::string) {
    auto sa = to_string(*pa);
    if (!sa) return sa.error();
    auto sb = to_string(*pb);
    if (!sb) return sb.error();
    // Checked before joining, so an oversized result is never built.
    if (sa->size() + sb->size() > kMaxStringBytes) return error{error_kind::limit, std::string(kInvalidStringLength)};
    return js_value::string(*sa + *sb);
  }
  auto na = to_number(*pa);
  if (!na) return na.error();
  auto nb = to_number(*pb);
  if (!nb) return nb.error();
  return js_value::number(*na + *nb);
}

// <, >, <= and >=: two strings compare by code units, anything else as numbers.
result<js_value> relational(op oper, const js_value& a, const js_value& b) {
  // Two numbers need no conversion. NaN on either side makes all four answers false, so no
  // operator may be computed by negating another, such as <= from >.
  if (a.type() == js_type::number && b.type() == js_type::number) {
    const double x = a.as_number();
    const double y = b.as_number();
    switch (oper) {
      case op::less: return js_value::boolean(x < y);
      case op::greater: return js_value::boolean(x > y);
      case op::less_equal: return js_value::boolean(x <= y);
      default: return js_value::boolean(x >= y);
    }
  }
  auto pa = to_primitive(a);
  if (!pa) return pa;
  auto pb = to_primitive(b);
  if (!pb) return pb;
  // Text order applies only when both sides are strings: "10" < "9" is true, but "10" < 9 compares
  // numbers and is false.
  if (pa->type() == js_type::string && pb->type() == js_type::string) {
    // UTF-16 order differs from byte order above U+FFFF: U+1F600 begins with the unit D83D and
    // sorts before U+FF5E, though its UTF-8 bytes sort after.
    const int c = compare_utf16(pa->as_string(), pb->as_string());
    switch (oper) {
      case op::less: return js_value::boolean(c < 0);
      case op::greater: return js_value::boolean(c > 0);
      case op::less_equal: return js_value::boolean(c <= 0);
      default: return js_value::boolean(c >= 0);
    }
  }
  auto na = to_number(*pa);
  if (!na) return na.error();
  auto nb = to_number(*pb);
  if (!nb) return nb.error();
  switch (oper) {
    case op::less: return js_value::boolean(*na < *nb);
    case op::greater: return js_value::boolean(*na > *nb);
    case op::less_equal: return js_value::boolean(*na <= *nb);
    default: return js_value::boolean(*na >= *nb);
  }
}

// A regex value on the right brings its compiled form; any other right side is turned into text
// and compiled on each call. A pattern that does not compile is an error, not false.
result<js_value> regex_match(const js_value& a, const js_value& b) {
  auto pa = to_primitive(a);
  if (!pa) return pa;
  auto subject = to_string(*pa);
  if (!subject) return subject.error();
  if (const js_regex* re = b.as_regex()) {
    auto found = re->re.test(*subject);
    if (!found) return found.error();
    return js_value::boolean(*found);
  }
  auto pattern = to_string(b);
  if (!pattern) return pattern.error();
  auto re = text::ecma_regex::compile(*pattern);
  if (!re) return re.error();
  auto found = re->test(*subject);
  if (!found) return found.error();
  return js_value::boolean(*found);
}

}  // namespace

result<js_value> apply_binary(op oper, const js_value& a, const js_value& b) {
  switch (oper) {
    case op::equal:
    case op::not_equal: {
      auto eq = loose_equal(a, b);
      if (!eq) return eq.error();
      return js_value::boolean(oper == op::equal ? *eq : !*eq);
    }
    case op::strict_equal: return js_value::boolean(strict_equal(a, b));
    case op::strict_not_equal: return js_value::boolean(!strict_equal(a, b));
    case op::regex_match: return regex_match(a, b);
    case op::less:
    case op::greater:
    case op::less_equal:
    case op::greater_equal: return relational(oper, a, b);
    case op::add: return add(a, b);
    default: break;
  }
  // An operator that is not binary also gets this far, and becomes an error in the second switch
  // once both conversions have succeeded.
  auto na = to_number(a);
  if (!na) return na.error();
  auto nb = to_number(b);
  if (!nb) return nb.error();
  const double x = *na;
  const double y = *nb;
  switch (oper) {
    case op::subtract: return js_value::number(x - y);
    case op::multiply: return js_value::number(x * y);
    case op::divide: return js_value::number(x / y);
    // fmod takes the sign of the left operand, as ECMAScript's % does: -5 % 3 is -2.
    case op::remainder: return js_value::number(std::fmod(x, y));
    case op::bit_or: return js_value::number(to_int32(x) | to_int32(y));
    case op::bit_xor: return js_value::number(to_int32(x) ^ to_int32(y));
    case op::bit_and: return js_value::number(to_int32(x) & to_int32(y));
    case op::shift_left:
      // The shift is done unsigned and the cast then reads the top bit as a sign, so 1 << 31 gives
      // -2147483648. The mask keeps the count within 0 to 31: a count of 33 shifts by 1.
      return js_value::number(static_cast<std::int32_t>(to_uint32(x) << (to_uint32(y) & 31)));
    case op::shift_right: return js_value::number(to_int32(x) >> (to_uint32(y) & 31));
    // The left side stays unsigned, so -1 >>> 0 gives 4294967295.
    case op::shift_right_unsigned: return js_value::number(to_uint32(x) >> (to_uint32(y) & 31));
    default: return error{error_kind::unsupported, "Unexpected expression"};
  }
}

// The first three operators return before the numeric conversion, so an operand that cannot become
// a number does not make them fail.
result<js_value> apply_unary(op oper, const js_value& v) {
  switch (oper) {
    case op::logical_not: return js_value::boolean(!truthy(v));
    case op::type_of: return js_value::string(std::string(type_name(v)));
    case op::void_of: return js_value();
    default: break;
  }
  auto n = to_number(v);
  if (!n) return n.error();
  switch (oper) {
    case op::negate: return js_value::number(-*n);
    case op::plus: return js_value::number(*n);
    case op::bit_not: return js_value::number(~to_int32(*n));
    default: return error{error_kind::unsupported, "Unexpected expression"};
  }
}

}  // namespace vellumtide::jsonpath
