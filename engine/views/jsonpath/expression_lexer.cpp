/*
 * Answers which operator or literal name the text begins with, by prefix search over two constant
 * tables. The match functions consume nothing: they return a pointer into a table, and the caller
 * moves on by the length of the entry's text.
 */
#include "engine/views/jsonpath/expression_lexer.h"

#include <array>

namespace vellumtide::jsonpath::lexer {
namespace {

// The array size must equal the number of rows: a spare row would have empty text, which is a
// prefix of any input. The backslash in "?\?=" keeps the three characters from forming a trigraph.
constexpr std::array<binary_operator, 40> kBinary{{
    {u">>>=", 9, true, op::shift_right_unsigned, true},
    {u"**=", 9, true, op::power, true},
    {u"<<=", 9, true, op::shift_left, true},
    {u">>=", 9, true, op::shift_right, true},
    {u"||=", 9, true, op::logical_or, true},
    {u"&&=", 9, true, op::logical_and, true},
    {u"?\?=", 9, true, op::nullish, true},
    {u"===", 60, false, op::strict_equal, false},
    {u"!==", 60, false, op::strict_not_equal, false},
    {u">>>", 80, false, op::shift_right_unsigned, false},
    {u"*=", 9, true, op::multiply, true},
    {u"/=", 9, true, op::divide, true},
    {u"%=", 9, true, op::remainder, true},
    {u"+=", 9, true, op::add, true},
    {u"-=", 9, true, op::subtract, true},
    {u"&=", 9, true, op::bit_and, true},
    {u"^=", 9, true, op::bit_xor, true},
    {u"|=", 9, true, op::bit_or, true},
    {u"||", 10, false, op::logical_or, false},
    {u"?\?", 10, false, op::nullish, false},
    {u"&&", 20, false, op::logical_and, false},
    {u"==", 60, false, op::equal, false},
    {u"!=", 60, false, op::not_equal, false},
    {u"=~", 60, false, op::regex_match, false},
    {u"<=", 70, false, op::less_equal, false},
    {u">=", 70, false, op::greater_equal, false},
    {u"<<", 80, false, op::shift_left, false},
    {u">>", 80, false, op::shift_right, false},
    {u"**", 110, true, op::power, false},
    {u"=", 9, true, op::none, true},
    {u"|", 30, false, op::bit_or, false},
    {u"^", 40, false, op::bit_xor, false},
    {u"&", 50, false, op::bit_and, false},
    {u"<", 70, false, op::less, false},
    {u">", 70, false, op::greater, false},
    {u"+", 90, false, op::add, false},
    {u"-", 90, false, op::subtract, false},
    {u"*", 100, false, op::multiply, false},
    {u"/", 100, false, op::divide, false},
    {u"%", 100, false, op::remainder, false},
}};

// No entry is a prefix of another, so row order does not matter here. "++" and "--" are absent,
// and match_unary reads "++a" as a plus, so callers must look for the doubled signs first.
constexpr std::array<unary_operator, 6> kUnary{{
    {u"typeof", op::type_of},
    {u"void", op::void_of},
    {u"-", op::negate},
    {u"!", op::logical_not},
    {u"~", op::bit_not},
    {u"+", op::plus},
}};

}  // namespace

const binary_operator* match_binary(std::u16string_view text) {
  // The table lists longer operators first, so the first match is the longest.
  for (const binary_operator& b : kBinary) {
    if (text.starts_with(b.text)) return &b;
  }
  return nullptr;
}

const unary_operator* match_unary(std::u16string_view text) {
  for (const unary_operator& u : kUnary) {
    if (!text.starts_with(u.text)) continue;
    // Reading text[0] is in range because a non-empty operator has just matched. Symbols match at
    // once; "typeof(x)" matches as a word operator, while "typeofx" and a bare "typeof" at the end
    // do not and are left to be read as names.
    if (!is_identifier_start(text[0])) return &u;
    // A word operator needs a following character that cannot continue a name.
    if (text.size() > u.text.size() && !is_identifier_part(text[u.text.size()])) return &u;
  }
  return nullptr;
}

// Leaves out untouched when it returns false.
bool literal_name(std::u16string_view name, js_value& out) {
  if (name == u"true") out = js_value::boolean(true);
  else if (name == u"false") out = js_value::boolean(false);
  else if (name == u"null") out = js_value::null();
  else if (name == u"undefined") out = js_value();
  else return false;
  return true;
}

}  // namespace vellumtide::jsonpath::lexer
