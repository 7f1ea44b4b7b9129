#pragma once
// Character classes and operator tables of the expression language.

#include <cstddef>
#include <string_view>

#include "engine/views/jsonpath/expression.h"

namespace vellumtide::jsonpath::lexer {

inline bool is_decimal_digit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Letters, `$`, `_` and anything beyond ASCII.
inline bool is_identifier_start(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c >= 128 || c == u'$' || c == u'_';
}
inline bool is_identifier_part(char16_t c) { return is_identifier_start(c) || is_decimal_digit(c); }

struct binary_operator {
  std::u16string_view text;
  int precedence;   // ten times the binding strength; assignments bind at 9
  bool right_associative;
  op oper;          // for assignments, the arithmetic of a compound form (none for =)
  bool assignment;
};

// The longest binary operator at the start of `text`, or nullptr.
const binary_operator* match_binary(std::u16string_view text);

struct unary_operator {
  std::u16string_view text;
  op oper;
};

// The longest unary operator at the start of `text` (a word such as typeof only when not
// followed by a name character), or nullptr.
const unary_operator* match_unary(std::u16string_view text);

// Literal names: true, false, null and undefined.
bool literal_name(std::u16string_view name, js_value& out);

}  // namespace vellumtide::jsonpath::lexer
