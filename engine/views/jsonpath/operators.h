#pragma once
// The two-operand and one-operand operators of the expression language, with ECMAScript's
// rules (ToPrimitive, ToNumber, ToInt32 and friends). `&&`, `||` and `??` decide whether
// to evaluate their right side and live in the interpreter.

#include "engine/result.h"
#include "engine/views/jsonpath/expression.h"
#include "engine/views/jsonpath/js_value.h"

namespace vellumtide::jsonpath {

result<js_value> apply_binary(op oper, const js_value& left, const js_value& right);
result<js_value> apply_unary(op oper, const js_value& argument);

}  // namespace vellumtide::jsonpath
