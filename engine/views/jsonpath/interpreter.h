#pragma once
// The safe interpreter: evaluates a parsed expression against the variables a filter or
// script sees, and nothing else. No name reaches the host language; members resolve only
// to document data and the methods of the built-in table.

#include <optional>
#include <string>

#include "engine/result.h"
#include "engine/views/jsonpath/expression.h"
#include "engine/views/jsonpath/js_value.h"

namespace vellumtide::jsonpath {

// What an expression can name: the current item (@), @property, @parent, @parentProperty,
// @root and, when the expression mentions it, @path.
struct expression_variables {
  js_value current;
  js_value property;
  js_value parent;
  js_value parent_property;
  js_value root;
  std::optional<js_value> path;
};

// The names the variables go by once the query text is rewritten for parsing.
inline constexpr std::string_view kCurrentName = "_$_v";
inline constexpr std::string_view kPropertyName = "_$_property";
inline constexpr std::string_view kParentName = "_$_parent";
inline constexpr std::string_view kParentPropertyName = "_$_parentProperty";
inline constexpr std::string_view kRootName = "_$_root";
inline constexpr std::string_view kPathName = "_$_path";

// A member of a value that is neither null nor undefined, as the interpreter reads it.
js_value read_member(const js_value& object, const std::string& name);

// A filter of the form @.name OP literal (or literal OP @.name) with a comparison
// operator: for items that are not null the evaluator answers it by reading the member
// directly. Guarded names never take this path.
struct member_comparison {
  std::string name;
  op oper = op::none;
  js_value literal;
  bool literal_first = false;
};
std::optional<member_comparison> as_member_comparison(const expression& e);

// Evaluates the expression; the error message is the bare message (the caller wraps it).
result<js_value> evaluate_expression(const expression& e, const expression_variables& variables);

}  // namespace vellumtide::jsonpath
