/*
 * Computes the value of a parsed expression by walking its node table recursively, starting at the
 * root and dispatching on each node's kind. A failed result is passed up by each caller, so the
 * first error ends the evaluation. Member reads go through read_member, which yields document data
 * or a built-in method bound to the value it was read from, and a call works only on such a bound
 * method. Assigned names live in the interpreter object and end with it. Beside the walk,
 * as_member_comparison inspects a tree without evaluating it and picks out comparisons simple
 * enough for a direct member read.
 */
#include "engine/views/jsonpath/interpreter.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/views/jsonpath/methods.h"
#include "engine/views/jsonpath/operators.h"
#include "engine/text/utf.h"

namespace vellumtide::jsonpath {
namespace {

// eval_member fails on these names unless the document object holds the name as its own key, and
// as_member_comparison turns them down so that they always reach that check.
constexpr std::array<std::string_view, 6> kGuardedMembers{
    "constructor", "__proto__", "__defineGetter__", "__defineSetter__", "__lookupGetter__", "__lookupSetter__"};

error failure(std::string message) { return error{error_kind::invalid_input, std::move(message)}; }

error unexpected_expression() { return failure("Unexpected expression"); }

}  // namespace

// A member of a value, as ECMAScript reads it: own data first, then the built-in methods.
js_value read_member(const js_value& object, const std::string& name) {
  // The bound method holds its own copy of the receiver, and that copy shares the storage of a
  // string or list made by the expression, so the receiver lasts until the call even if it was a
  // temporary.
  const auto method = [&](js_type receiver) -> js_value {
    if (const method_entry* m = find_method(receiver, name)) {
      return js_value::function(std::make_shared<const js_function>(js_function{object, m}));
    }
    return {};
  };
  switch (object.type()) {
    case js_type::string: {
      const std::string_view s = object.as_string();
      if (name == "length") return js_value::number(static_cast<double>(text::utf16_length(s)));
      // An index past the end yields undefined and does not go on to the method table. Indexing
      // picks one UTF-16 unit, so on a character above U+FFFF it takes one half of the surrogate
      // pair.
      const std::uint32_t index = json::array_index_of(name);
      if (index != json::member::kNotIndex) {
        const std::u16string units = text::to_utf16(s);
        if (index < units.size()) return js_value::string(text::from_utf16(std::u16string_view(units).substr(index, 1)));
        return {};
      }
      return method(js_type::string);
    }
    case js_type::array: {
      if (name == "length") return js_value::number(static_cast<double>(object.array_length()));
      const std::uint32_t index = json::array_index_of(name);
      // No bounds check is needed here, since array_at answers undefined past the end.
      if (index != json::member::kNotIndex) return object.array_at(index);
      return method(js_type::array);
    }
    case js_type::object:
      // An own key hides the method of the same name: with a key "toString" in the document,
      // reading it gives the data. The node pointer is set whenever the type is object, because
      // only from_json makes such values.
      if (const json::value* v = object.json_node()->find(name)) return js_value::from_json(*v);
      return method(js_type::object);
    case js_type::regex: {
      const js_regex* re = object.as_regex();
      if (name == "source") return js_value::string(re->source);
      if (name == "flags") return js_value::string(re->flags);
      if (name == "global") return js_value::boolean(re->re.global());
      if (name == "ignoreCase") return js_value::boolean(re->flags.find('i') != std::string::npos);
      if (name == "multiline") return js_value::boolean(re->flags.find('m') != std::string::npos);
      // A constant, because js_regex has no field for a match position.
      if (name == "lastIndex") return js_value::number(0);
      return method(js_type::regex);
    }
    case js_type::number: return method(js_type::number);
    case js_type::boolean: return method(js_type::boolean);
    // Functions end here, so their members read as undefined. Null and undefined would too, but
    // eval_member has already turned them into errors.
    default: return {};
  }
}

namespace {

// False for lists, strings and other values that are not document objects, so a guarded name fails
// on all of those.
bool owns(const js_value& object, const std::string& name) {
  return object.type() == js_type::object && object.json_node()->find(name) != nullptr;
}

// Holds the state of one evaluation. The `scoped` flag starts as true in run and is handed down
// unchanged, except where eval_member switches it off for a computed name and everything below it.
class interpreter {
 public:
  interpreter(const expression& e, const expression_variables& vars) : e_(e), vars_(vars) {}

  result<js_value> run() {
    // An expression without a root is not an error: its value is undefined.
    if (e_.root == kNoNode) return js_value();
    return eval(e_.root, true);
  }

 private:
  // Does no range check, so i must be a real node. Where a child may be absent, as in a list, the
  // caller tests for kNoNode first.
  const node& at(std::int32_t i) const { return e_.nodes[static_cast<std::size_t>(i)]; }

  result<js_value> lookup(const std::string& name) const {
    // Assigned names come before the built-in ones, so assigning to a built-in name hides it for
    // the rest of the evaluation and leaves vars_ untouched.
    for (auto it = assigned_.rbegin(); it != assigned_.rend(); ++it) {
      if (it->first == name) return it->second;
    }
    if (name == kCurrentName) return vars_.current;
    if (name == kPropertyName) return vars_.property;
    if (name == kParentName) return vars_.parent;
    if (name == kParentPropertyName) return vars_.parent_property;
    if (name == kRootName) return vars_.root;
    // When no path was supplied, the name falls through to the "is not defined" error.
    if (name == kPathName && vars_.path) return *vars_.path;
    return failure(name + " is not defined");
  }

  // Overwrites an existing entry in place, so a name occurs at most once in assigned_.
  void assign(const std::string& name, const js_value& v) {
    for (auto& entry : assigned_) {
      if (entry.first == name) {
        entry.second = v;
        return;
      }
    }
    assigned_.emplace_back(name, v);
  }

  // `scoped` is false inside a computed member name, where no variable is visible.
  result<js_value> eval(std::int32_t index, bool scoped) {
    const node& n = at(index);
    switch (n.kind) {
      case node_kind::literal: return n.value;
      case node_kind::identifier:
        if (!scoped) return failure("Cannot convert undefined or null to object");
        return lookup(n.name);
      case node_kind::this_expression:
      case node_kind::sequence:
      case node_kind::update: return unexpected_expression();
      case node_kind::compound: return eval_compound(n, scoped);
      case node_kind::conditional: {
        auto test = eval(n.left, scoped);
        if (!test) return test;
        // Only the chosen branch is evaluated, so an error or assignment in the other has no
        // effect.
        return eval(truthy(*test) ? n.right : n.third, scoped);
      }
      case node_kind::member: return eval_member(n, scoped);
      case node_kind::call: return eval_call(n, scoped);
      case node_kind::unary: {
        auto argument = eval(n.left, scoped);
        if (!argument) return argument;
        return apply_unary(n.oper, *argument);
      }
      case node_kind::binary: return eval_binary(n, scoped);
      case node_kind::list: {
        std::vector<js_value> items;
        items.reserve(n.children.size());
        for (const std::int32_t c : n.children) {
          // A hole, as in [1,,2], becomes undefined and keeps its place, so it counts towards the
          // length.
          if (c == kNoNode) {
            items.emplace_back();
            continue;
          }
          auto item = eval(c, scoped);
          if (!item) return item;
          items.push_back(std::move(*item));
        }
        return js_value::list(std::move(items));
      }
      case node_kind::assignment: return eval_assignment(n, scoped);
    }
    return unexpected_expression();
  }

  // Runs the children in order and yields the value of the last one, or undefined if there are
  // none. The first failure stops the run.
  result<js_value> eval_compound(const node& n, bool scoped) {
    js_value last;
    for (std::size_t i = 0; i < n.children.size(); ++i) {
      const node& child = at(n.children[i]);
      // `var x = 2` reads as the name var followed by an assignment; the keyword is skipped.
      if (child.kind == node_kind::identifier && (child.name == "var" || child.name == "let" || child.name == "const") &&
          i + 1 < n.children.size() && at(n.children[i + 1]).kind == node_kind::assignment) {
        // Without this step the keyword would be looked up as a variable and fail with "var is not
        // defined". A keyword name not followed by an assignment is still looked up that way.
        ++i;
      }
      auto v = eval(n.children[i], scoped);
      if (!v) return v;
      last = std::move(*v);
    }
    return last;
  }

  result<js_value> eval_member(const node& n, bool scoped) {
    std::string name = n.name;
    if (n.computed) {
      // The name is evaluated before the object, so if both fail, the name's error is reported. It
      // is also evaluated unscoped: x['a'] works, while x[y] fails because no identifier resolves
      // there.
      auto property = eval(n.right, false);
      if (!property) return property;
      auto text = to_string(*property);
      if (!text) return text.error();
      name = std::move(*text);
    }
    auto object = eval(n.left, scoped);
    if (!object) return object;
    // The message quotes the finished name, and read_member expects a value that is neither null
    // nor undefined, so this check has to sit between the two.
    if (object->is_nullish()) {
      return failure("Cannot read properties of " + std::string(object->type() == js_type::null ? "null" : "undefined") +
                     " (reading '" + name + "')");
    }
    for (const std::string_view guarded : kGuardedMembers) {
      // A guarded name that is a key of the document object is plain data and may be read:
      // {"constructor": 1} gives 1, while {} fails.
      if (name == guarded && !owns(*object, name)) {
        auto shown = to_string(*object);
        if (!shown) return shown.error();
        return failure("Cannot read properties of " + *shown + " (reading '" + name + "')");
      }
    }
    return read_member(*object, name);
  }

  // Chooses the word for the "is not a function" message: foo() gives foo, @.bar() gives bar, and
  // a computed member or any other callee gives "expression".
  static std::string callee_name(const node& callee) {
    if (callee.kind == node_kind::identifier || (callee.kind == node_kind::member && !callee.computed)) return callee.name;
    return "expression";
  }

  result<js_value> eval_call(const node& n, bool scoped) {
    std::vector<js_value> args;
    args.reserve(n.children.size());
    // Arguments run left to right and before the callee, so an argument's error wins over a
    // missing method, and an assignment inside an argument is already visible to the callee.
    for (const std::int32_t c : n.children) {
      auto a = eval(c, scoped);
      if (!a) return a;
      args.push_back(std::move(*a));
    }
    auto callee = eval(n.left, scoped);
    if (!callee) return callee;
    // Null for every value that is not a function. That includes the undefined read for an unknown
    // member, so @.nope() fails here.
    const js_function* fn = callee->as_function();
    if (!fn) return failure(callee_name(at(n.left)) + " is not a function");
    return fn->entry->call(fn->receiver, args);
  }

  result<js_value> eval_binary(const node& n, bool scoped) {
    auto left = eval(n.left, scoped);
    if (!left) return left;
    switch (n.oper) {
      case op::logical_or:
        // The logical operators return an operand, not a boolean, and skip the right side when the
        // left one decides: 0 || 'x' gives 'x', and 0 && y gives 0 without looking up y.
        if (truthy(*left)) return left;
        return eval(n.right, scoped);
      case op::logical_and:
        if (!truthy(*left)) return left;
        return eval(n.right, scoped);
      case op::nullish:
      // The left side has already run, so its error would be reported before this one; the right
      // side is not evaluated.
      case op::power: return failure("Unsupported operator " + std::string(n.oper == op::nullish ? "??" : "**"));
      default: break;
    }
    auto right = eval(n.right, scoped);
    if (!right) return right;
    return apply_binary(n.oper, *left, *right);
  }

  result<js_value> eval_assignment(const node& n, bool scoped) {
    const node& target = at(n.left);
    // Only a plain name can be assigned to, so an expression has no way to write into the
    // document.
    if (target.kind != node_kind::identifier) return failure("Invalid left-hand side in assignment");
    if (!scoped) return failure("Cannot set properties of undefined (setting '" + target.name + "')");
    js_value value;
    if (n.compound_oper == op::none) {
      auto v = eval(n.right, scoped);
      if (!v) return v;
      value = std::move(*v);
    } else {
      // Compound forms read the old value first, so x += 1 fails as not defined unless x was
      // assigned earlier.
      auto current = lookup(target.name);
      if (!current) return current;
      const op o = n.compound_oper;
      if ((o == op::logical_or && truthy(*current)) || (o == op::logical_and && !truthy(*current)) ||
          (o == op::nullish && !current->is_nullish())) {
        return current;
      }
      auto v = eval(n.right, scoped);
      if (!v) return v;
      if (o == op::logical_or || o == op::logical_and || o == op::nullish) {
        value = std::move(*v);
      } else if (o == op::power) {
        return failure("Unsupported operator **");
      } else {
        // The old value was copied before the right side ran, so a nested assignment to the same
        // name does not change it: with x at 1, adding the result of x = 5 combines 1 and 5.
        auto combined = apply_binary(o, *current, *v);
        if (!combined) return combined;
        value = std::move(*combined);
      }
    }
    assign(target.name, value);
    return value;
  }

  // Held by reference, so the expression and the variables must outlive the interpreter.
  const expression& e_;
  const expression_variables& vars_;
  std::vector<std::pair<std::string, js_value>> assigned_;
};

}  // namespace

// Matches a root comparison with a plain member of the current item on one side and a simple
// literal on the other. An empty result is no error; it means the expression needs the full
// evaluation.
std::optional<member_comparison> as_member_comparison(const expression& e) {
  if (e.root == kNoNode) return std::nullopt;
  const node& root = e.nodes[static_cast<std::size_t>(e.root)];
  if (root.kind != node_kind::binary) return std::nullopt;
  switch (root.oper) {
    case op::equal: case op::not_equal: case op::strict_equal: case op::strict_not_equal:
    case op::less: case op::greater: case op::less_equal: case op::greater_equal: break;
    default: return std::nullopt;
  }
  const auto member_of_current = [&](std::int32_t i) -> const node* {
    const node& n = e.nodes[static_cast<std::size_t>(i)];
    if (n.kind != node_kind::member || n.computed) return nullptr;
    // The member must hang directly on the current item: @.a == 1 matches, but @.a.b == 1 does
    // not, because there the object of b is itself a member node.
    const node& object = e.nodes[static_cast<std::size_t>(n.left)];
    if (object.kind != node_kind::identifier || object.name != kCurrentName) return nullptr;
    // A direct read would skip the own-key check in eval_member, so these names have to take the
    // long way.
    for (const std::string_view guarded : kGuardedMembers) {
      if (n.name == guarded) return nullptr;
    }
    return &n;
  };
  const auto literal = [&](std::int32_t i) -> const node* {
    const node& n = e.nodes[static_cast<std::size_t>(i)];
    if (n.kind != node_kind::literal) return nullptr;
    const js_type t = n.value.type();
    return t == js_type::number || t == js_type::string || t == js_type::boolean || t == js_type::null ? &n : nullptr;
  };
  if (const node* m = member_of_current(root.left); m && literal(root.right)) {
    return member_comparison{m->name, root.oper, literal(root.right)->value, false};
  }
  // The operator is kept as written and the swap is recorded instead, because the order matters: 3
  // < @.n must not be answered as @.n < 3.
  if (const node* m = member_of_current(root.right); m && literal(root.left)) {
    return member_comparison{m->name, root.oper, literal(root.left)->value, true};
  }
  return std::nullopt;
}

result<js_value> evaluate_expression(const expression& e, const expression_variables& variables) {
  return interpreter(e, variables).run();
}

}  // namespace vellumtide::jsonpath
