#pragma once
// The expression parser: a precedence-climbing reader over UTF-16 code units, so that the
// positions in its messages ("Unclosed ( at character 7") count as a browser counts.

#include <cstddef>
#include <string_view>

#include "engine/result.h"
#include "engine/views/jsonpath/expression.h"

namespace vellumtide::jsonpath {

// Deepest nesting of parentheses, brackets, unary operators and conditionals the parser
// follows, and the tallest tree it builds (long operator chains grow a tree too). Both keep
// the parser and the interpreter, which recurse, far from the end of the stack.
inline constexpr std::size_t kMaxParseDepth = 256;
inline constexpr std::size_t kMaxExpressionHeight = 1000;

inline constexpr std::string_view kTooDeepMessage = "Expression nested too deeply";

// Parses the expression text (WTF-8). The error message is "{description} at character {n}".
result<expression> parse_expression(std::string_view text);

}  // namespace vellumtide::jsonpath
