#pragma once
// The parsed form of a filter or script expression: nodes in one vector, children named by
// index, so that neither building nor dropping a tree recurses.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/views/jsonpath/js_value.h"

namespace vellumtide::jsonpath {

enum class node_kind : std::uint8_t {
  literal,
  identifier,
  this_expression,
  member,       // object[property] or object.name
  call,         // callee(arguments)
  unary,
  binary,
  conditional,  // test ? consequent : alternate
  compound,     // top-level a; b
  sequence,     // parenthesised (a, b)
  list,         // [a, b]
  assignment,   // name = value, name += value, ...
  update,       // ++ and --
};

enum class op : std::uint8_t {
  none,
  // binary, loosest first
  logical_or, nullish, logical_and, bit_or, bit_xor, bit_and,
  equal, not_equal, strict_equal, strict_not_equal, regex_match,
  less, greater, less_equal, greater_equal,
  shift_left, shift_right, shift_right_unsigned,
  add, subtract, multiply, divide, remainder, power,
  // unary
  negate, plus, logical_not, bit_not, type_of, void_of,
  // update
  increment, decrement,
};

inline constexpr std::int32_t kNoNode = -1;

struct node {
  node_kind kind = node_kind::literal;
  op oper = op::none;
  op compound_oper = op::none;  // assignment: the operator of +=, -=, ... (none for =)
  bool computed = false;        // member: object[expr]
  bool optional = false;        // member: ?.
  std::string name;             // identifier name, or a member's property name
  js_value value;               // literal
  std::int32_t left = kNoNode;  // binary left, member object, call callee, unary argument, assignment target
  std::int32_t right = kNoNode; // binary right, member property (computed), assignment value
  std::int32_t third = kNoNode; // conditional alternate (test in left, consequent in right)
  std::vector<std::int32_t> children;  // call arguments, list elements, compound/sequence body
};

struct expression {
  std::vector<node> nodes;
  std::int32_t root = kNoNode;
};

}  // namespace vellumtide::jsonpath
