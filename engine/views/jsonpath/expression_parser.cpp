/*
 * Turns expression text into a flat node vector by recursive descent, with operator stacks for
 * binary chains. Control runs from whole expressions down to single tokens and back through
 * groups, brackets and conditionals, all sharing one read position that only moves forward, except
 * for one step back when an optional name is read. Children are appended before their parents and
 * linked by index. A reader that finds no operand returns kNone and leaves its caller to decide
 * whether that is an error; real errors are thrown and become a result at the entry point.
 */
#include "engine/views/jsonpath/expression_parser.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/json/number_text.h"
#include "engine/text/number_from_text.h"
#include "engine/text/utf.h"
#include "engine/views/jsonpath/expression_lexer.h"

namespace vellumtide::jsonpath {
namespace {

using lexer::is_decimal_digit;
using lexer::is_identifier_part;
using lexer::is_identifier_start;

// Thrown inside the parser only; parse_expression turns it into an error.
struct parse_failure {
  // Already includes the position, because fail() appends it.
  std::string message;
};

constexpr std::int32_t kNone = kNoNode;
// Compared with a char16_t, which is never negative, so at top level no character ends the list.
constexpr int kNoTerminator = -1;

class parser {
 public:
  explicit parser(std::u16string text) : expr_(std::move(text)) {}

  // Can be called once, since it moves the tree out. A single expression becomes the root itself;
  // several, or none at all as with empty text, become a compound node, so the root is always a
  // valid index.
  expression run() {
    std::vector<std::int32_t> nodes = gobble_expressions(kNoTerminator);
    if (nodes.size() == 1) {
      out_.root = nodes[0];
    } else {
      node n;
      n.kind = node_kind::compound;
      n.children = std::move(nodes);
      out_.root = add(std::move(n));
    }
    return std::move(out_);
  }

 private:
  // Counts nesting for the duration of one recursive step.
  struct depth_guard {
    // One pair of parentheses costs two levels, one in gobble_expression and one in gobble_token.
    // A name inside n pairs therefore needs 2n + 2 levels, and 127 pairs is the most that fits in
    // 256. When the constructor throws, the destructor does not run and depth_ stays raised, which
    // is harmless because the failure ends the whole parse.
    explicit depth_guard(parser& p) : p_(p) {
      if (++p_.depth_ > kMaxParseDepth) p_.fail(std::string(kTooDeepMessage));
    }
    ~depth_guard() { --p_.depth_; }
    parser& p_;
  };

  // Gives 0 past the end, but the text may itself contain a NUL, so callers also compare index_
  // with the size where the difference matters.
  char16_t code() const { return index_ < expr_.size() ? expr_[index_] : 0; }
  char16_t code_at(std::size_t i) const { return i < expr_.size() ? expr_[i] : 0; }
  std::string current_char() const { return index_ < expr_.size() ? text::from_utf16(expr_.substr(index_, 1)) : ""; }

  // The position is index_ at the moment of the throw, counted from zero, so moving index_ before
  // or after a check changes the message.
  [[noreturn]] void fail(const std::string& description) const {
    throw parse_failure{description + " at character " + std::to_string(index_)};
  }

  // Appends a node and returns its index. Children must have been added already, because the
  // height comes from their stored heights without walking the tree: in "a + b + c" the names have
  // height 1, "a + b" has 2 and the whole has 3. Holes (kNone) are skipped.
  std::int32_t add(node n) {
    std::size_t height = 0;
    const auto child = [&](std::int32_t i) {
      if (i != kNone) height = std::max(height, heights_[static_cast<std::size_t>(i)]);
    };
    child(n.left);
    child(n.right);
    child(n.third);
    for (const std::int32_t c : n.children) child(c);
    if (height + 1 > kMaxExpressionHeight) fail(std::string(kTooDeepMessage));
    out_.nodes.push_back(std::move(n));
    heights_.push_back(height + 1);
    return static_cast<std::int32_t>(out_.nodes.size() - 1);
  }

  // The reference holds only until the next add(), which may reallocate the vector; keep indices
  // across calls.
  const node& at(std::int32_t i) const { return out_.nodes[static_cast<std::size_t>(i)]; }
  node& at(std::int32_t i) { return out_.nodes[static_cast<std::size_t>(i)]; }

  void gobble_spaces() {
    while (index_ < expr_.size()) {
      const char16_t c = expr_[index_];
      if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') break;
      ++index_;
    }
  }

  // Separators are skipped freely, so "a;;b" gives two nodes. The terminator is left unread for
  // the caller. Any other character that starts no expression fails, which also guarantees that
  // the loop advances.
  std::vector<std::int32_t> gobble_expressions(int until) {
    std::vector<std::int32_t> nodes;
    while (index_ < expr_.size()) {
      const char16_t c = code();
      if (c == u';' || c == u',') {
        ++index_;
        continue;
      }
      const std::int32_t n = gobble_expression();
      if (n != kNone) {
        nodes.push_back(n);
      } else if (index_ < expr_.size()) {
        if (c == until) break;
        fail("Unexpected \"" + current_char() + "\"");
      }
    }
    return nodes;
  }

  std::int32_t gobble_expression() {
    depth_guard guard(*this);
    std::int32_t n = gobble_binary_expression();
    gobble_spaces();
    if (n != kNone && code() == u'?' && index_ < expr_.size()) n = gobble_conditional(n);
    return n;
  }

  // Both branches are full expressions, so the alternate may hold another conditional: "a ? b : c
  // ? d : e" reads as "a ? b : (c ? d : e)".
  std::int32_t gobble_conditional(std::int32_t test) {
    ++index_;
    const std::int32_t consequent = gobble_expression();
    if (consequent == kNone) fail("Expected expression");
    gobble_spaces();
    if (code() != u':' || index_ >= expr_.size()) fail("Expected :");
    ++index_;
    const std::int32_t alternate = gobble_expression();
    if (alternate == kNone) fail("Expected expression");
    // An assignment binds looser than ?:, so `a = b ? c : d` assigns the conditional.
    if (at(test).kind == node_kind::assignment) {
      // Follows a chain to its innermost assignment. For "a = b = c ? d : e" the holder is "b =
      // c"; its value c becomes the test, the conditional takes its place, and the outer
      // assignment is returned.
      std::int32_t holder = test;
      while (at(at(holder).right).kind == node_kind::assignment) holder = at(holder).right;
      node cond;
      cond.kind = node_kind::conditional;
      cond.left = at(holder).right;
      cond.right = consequent;
      cond.third = alternate;
      const std::int32_t c = add(std::move(cond));
      at(holder).right = c;
      return test;
    }
    node cond;
    cond.kind = node_kind::conditional;
    cond.left = test;
    cond.right = consequent;
    cond.third = alternate;
    return add(std::move(cond));
  }

  const lexer::binary_operator* gobble_binary_op() {
    gobble_spaces();
    // At the end of the text index_ equals the size, which gives an empty view that matches no
    // operator; a larger index_ would make substr throw.
    const lexer::binary_operator* b = lexer::match_binary(std::u16string_view(expr_).substr(index_));
    if (b) index_ += b->text.size();
    return b;
  }

  std::int32_t make_binary(const lexer::binary_operator* b, std::int32_t left, std::int32_t right) {
    node n;
    n.left = left;
    n.right = right;
    if (b->assignment) {
      n.kind = node_kind::assignment;
      n.compound_oper = b->oper;
    } else {
      n.kind = node_kind::binary;
      n.oper = b->oper;
    }
    return add(std::move(n));
  }

  // Keeps one more operand than operators. For "a + b * c - d", "*" (100) does not fold "+" (90),
  // but "-" (90) folds first "b * c" and then the sum, giving "(a + (b * c)) - d".
  std::int32_t gobble_binary_expression() {
    const std::int32_t left = gobble_token();
    if (left == kNone) return left;
    const lexer::binary_operator* b = gobble_binary_op();
    if (!b) return left;
    const std::int32_t right = gobble_token();
    if (right == kNone) fail("Expected expression after " + text::from_utf16(b->text));
    // Operands and operators alternate on one stack; a tighter operator is folded first.
    std::vector<std::int32_t> operands{left, right};
    std::vector<const lexer::binary_operator*> operators{b};
    while ((b = gobble_binary_op())) {
      // Equal precedence folds for left-associative operators, so "a - b - c" groups from the
      // left. Two equal right-associative ones stay on the stack, so "a ** b ** c" becomes "a **
      // (b ** c)".
      const auto fold_previous = [&](const lexer::binary_operator* prev) {
        return b->right_associative && prev->right_associative ? b->precedence > prev->precedence
                                                               : b->precedence <= prev->precedence;
      };
      while (!operators.empty() && fold_previous(operators.back())) {
        const std::int32_t r = operands.back();
        operands.pop_back();
        const std::int32_t l = operands.back();
        operands.pop_back();
        operands.push_back(make_binary(operators.back(), l, r));
        operators.pop_back();
      }
      const std::int32_t next = gobble_token();
      if (next == kNone) fail("Expected expression after " + text::from_utf16(b->text));
      operators.push_back(b);
      operands.push_back(next);
    }
    std::int32_t result = operands.back();
    // What is left on the stack is folded from the right: operands[i] is the left side of
    // operators[i], and the result so far is its right side.
    for (std::size_t i = operators.size(); i-- > 0;) result = make_binary(operators[i], operands[i], result);
    return result;
  }

  // Reads one operand with its prefix operators, property chain and postfix. Returns kNone when
  // nothing here starts an operand or a group is empty.
  std::int32_t gobble_token() {
    depth_guard guard(*this);
    gobble_spaces();
    const char16_t ch = code();
    // Division is only looked for after an operand, so a slash in operand position must open a
    // regex.
    if (index_ < expr_.size() && ch == u'/') return after_token(gobble_token_property(gobble_regex()));
    // Has to come before the unary table, which would read "++a" as two plus signs. The property
    // chain is read before the target check, so "++a.b" updates the member and "++a()" fails.
    if (index_ + 1 < expr_.size() && (ch == u'+' || ch == u'-') && expr_[index_ + 1] == ch) {
      index_ += 2;
      node n;
      n.kind = node_kind::update;
      n.oper = ch == u'+' ? op::increment : op::decrement;
      n.left = gobble_token_property(gobble_identifier());
      const node_kind k = at(n.left).kind;
      if (k != node_kind::identifier && k != node_kind::member) {
        fail(std::string("Unexpected ") + (ch == u'+' ? "++" : "--"));
      }
      return after_token(add(std::move(n)));
    }
    // A number returns at once, without a property chain or postfix; a leading period, as in ".5",
    // also starts one.
    if (index_ < expr_.size() && (is_decimal_digit(ch) || ch == u'.')) return gobble_number();
    std::int32_t n = kNone;
    if (index_ < expr_.size() && (ch == u'\'' || ch == u'"')) {
      n = gobble_string();
    } else if (index_ < expr_.size() && ch == u'[') {
      ++index_;
      node list;
      list.kind = node_kind::list;
      list.children = gobble_arguments(u']');
      n = add(std::move(list));
    } else {
      // Tried before names, or "typeof x" would start with a variable called typeof. The argument
      // is a single token, so "-a + b" negates only a, while "-a.b" negates the member.
      if (const lexer::unary_operator* u = lexer::match_unary(std::u16string_view(expr_).substr(index_))) {
        index_ += u->text.size();
        const std::int32_t argument = gobble_token();
        if (argument == kNone) fail("missing unaryOp argument");
        node un;
        un.kind = node_kind::unary;
        un.oper = u->oper;
        un.left = argument;
        return after_token(add(std::move(un)));
      }
      if (index_ < expr_.size() && is_identifier_start(ch)) {
        n = gobble_identifier();
        js_value literal;
        const std::u16string name = text::to_utf16(at(n).name);
        // Only names in operand position are converted, in place. Property names come straight
        // from gobble_identifier, so "a.true" still reads a property called true.
        if (lexer::literal_name(name, literal)) {
          at(n).kind = node_kind::literal;
          at(n).value = literal;
        } else if (name == u"this") {
          at(n).kind = node_kind::this_expression;
        }
      } else if (index_ < expr_.size() && ch == u'(') {
        n = gobble_group();
      }
    }
    if (n == kNone) return kNone;
    return after_token(gobble_token_property(n));
  }

  // A postfix ++ or -- after a name or member.
  std::int32_t after_token(std::int32_t n) {
    const char16_t ch = code();
    if ((ch == u'+' || ch == u'-') && index_ + 1 < expr_.size() && expr_[index_ + 1] == ch) {
      const node_kind k = at(n).kind;
      if (k != node_kind::identifier && k != node_kind::member) {
        const bool has_operator = k == node_kind::unary || k == node_kind::update;
        // Fails before index_ moves, so the message points at the operator. A node without an
        // operator is reported as undefined: "x"++ with its quotes gives "Unexpected undefined at
        // character 3".
        fail("Unexpected " + (has_operator ? operator_text(at(n).oper) : std::string("undefined")));
      }
      index_ += 2;
      node up;
      up.kind = node_kind::update;
      up.oper = ch == u'+' ? op::increment : op::decrement;
      up.left = n;
      return add(std::move(up));
    }
    return n;
  }

  static std::string operator_text(op o) {
    switch (o) {
      case op::negate: return "-";
      case op::plus: return "+";
      case op::logical_not: return "!";
      case op::bit_not: return "~";
      case op::type_of: return "typeof";
      case op::void_of: return "void";
      case op::increment: return "++";
      case op::decrement: return "--";
      default: return "undefined";
    }
  }

  // Wraps n once for each suffix, so in "a.b[0]" the member a.b becomes the object of the index.
  // It also consumes the spaces after the chain, which lets after_token test for "++" directly.
  std::int32_t gobble_token_property(std::int32_t n) {
    gobble_spaces();
    char16_t ch = code();
    while (index_ < expr_.size() && (ch == u'.' || ch == u'[' || ch == u'(' || ch == u'?')) {
      bool optional = false;
      if (ch == u'?') {
        if (code_at(index_ + 1) != u'.') break;
        optional = true;
        index_ += 2;
        gobble_spaces();
        ch = code();
      }
      ++index_;
      if (ch == u'[') {
        node m;
        m.kind = node_kind::member;
        m.computed = true;
        m.left = n;
        // Takes exactly one expression, so "a[b, c]" stops at the comma and fails as unclosed.
        m.right = gobble_expression();
        if (m.right == kNone) fail("Unexpected \"" + current_char() + "\"");
        gobble_spaces();
        if (code() != u']' || index_ >= expr_.size()) fail("Unclosed [");
        ++index_;
        m.optional = optional;
        n = add(std::move(m));
      } else if (ch == u'(') {
        node c;
        c.kind = node_kind::call;
        c.children = gobble_arguments(u')');
        c.left = n;
        n = add(std::move(c));
      } else if (ch == u'.' || optional) {
        // The step past ch above assumed punctuation. In "a?.b" ch is already the first letter of
        // the name, so that step is undone before the name is read.
        if (optional) --index_;
        gobble_spaces();
        const std::int32_t property = gobble_identifier();
        node m;
        m.kind = node_kind::member;
        m.left = n;
        // Only the name is taken; the identifier node stays in the vector, where nothing refers to
        // it. The move must precede add(), which may relocate the nodes.
        m.name = std::move(at(property).name);
        m.optional = optional;
        n = add(std::move(m));
      }
      gobble_spaces();
      ch = code();
    }
    return n;
  }

  // Decimal only. "1." and ".5" are accepted, a lone "." is not, and "0x1F" stops at the x with
  // the message about variable names.
  std::int32_t gobble_number() {
    std::u16string number;
    while (index_ < expr_.size() && is_decimal_digit(code())) number.push_back(expr_[index_++]);
    if (index_ < expr_.size() && code() == u'.') {
      number.push_back(expr_[index_++]);
      while (index_ < expr_.size() && is_decimal_digit(code())) number.push_back(expr_[index_++]);
    }
    if (index_ < expr_.size() && (code() == u'e' || code() == u'E')) {
      number.push_back(expr_[index_++]);
      if (index_ < expr_.size() && (code() == u'+' || code() == u'-')) number.push_back(expr_[index_++]);
      while (index_ < expr_.size() && is_decimal_digit(code())) number.push_back(expr_[index_++]);
      // Looks at the last unit consumed: after "1e" or "1e+" it is not a digit, so the exponent is
      // empty.
      if (!is_decimal_digit(code_at(index_ - 1))) {
        fail("Expected exponent (" + text::from_utf16(number) + current_char() + ")");
      }
    }
    if (index_ < expr_.size() && is_identifier_start(code())) {
      fail("Variable names cannot start with a number (" + text::from_utf16(number) + current_char() + ")");
    }
    if ((index_ < expr_.size() && code() == u'.') || number == u".") fail("Unexpected period");
    node n;
    n.kind = node_kind::literal;
    n.value = js_value::number(text::string_to_number(text::from_utf16(number)));
    return add(std::move(n));
  }

  std::int32_t gobble_string() {
    std::u16string str;
    const char16_t quote = expr_[index_++];
    bool closed = false;
    while (index_ < expr_.size()) {
      char16_t ch = expr_[index_++];
      if (ch == quote) {
        closed = true;
        break;
      }
      if (ch == u'\\') {
        if (index_ >= expr_.size()) {
          // Steps beyond the end so that the error position counts the missing character: a quote,
          // an a and a backslash are three units, and the failure is reported at character 4.
          ++index_;
          continue;  // a backslash at the very end escapes nothing
        }
        ch = expr_[index_++];
        switch (ch) {
          case u'n': str.push_back(u'\n'); break;
          case u'r': str.push_back(u'\r'); break;
          case u't': str.push_back(u'\t'); break;
          case u'b': str.push_back(u'\b'); break;
          case u'f': str.push_back(u'\f'); break;
          case u'v': str.push_back(u'\v'); break;
          default: str.push_back(ch);
        }
      } else {
        str.push_back(ch);
      }
    }
    if (!closed) fail("Unclosed quote after \"" + text::from_utf16(str) + "\"");
    node n;
    n.kind = node_kind::literal;
    n.value = js_value::string(text::from_utf16(str));
    return add(std::move(n));
  }

  // A slash inside a character class does not end the pattern, so "/[/]/" is one regex. A
  // backslash skips two units, so an escaped slash does not close it and an escaped bracket does
  // not open a class.
  std::int32_t gobble_regex() {
    const std::size_t pattern_start = ++index_;
    bool in_class = false;
    while (index_ < expr_.size()) {
      const char16_t c = expr_[index_];
      if (c == u'/' && !in_class) {
        const std::u16string pattern = expr_.substr(pattern_start, index_ - pattern_start);
        std::u16string flags;
        while (++index_ < expr_.size()) {
          const char16_t f = expr_[index_];
          if ((f >= u'a' && f <= u'z') || (f >= u'A' && f <= u'Z') || (f >= u'0' && f <= u'9')) {
            flags.push_back(f);
          } else {
            break;
          }
        }
        auto re = std::make_shared<js_regex>();
        re->source = text::from_utf16(pattern);
        re->flags = text::from_utf16(flags);
        // Compiled while parsing, so a bad pattern or flag fails the parse, with the position just
        // after the flags.
        auto compiled = text::ecma_regex::compile(re->source, re->flags);
        if (!compiled) fail(compiled.error().message);
        re->re = std::move(*compiled);
        node n;
        n.kind = node_kind::literal;
        n.value = js_value::regex(std::move(re));
        return add(std::move(n));
      }
      if (c == u'[') {
        in_class = true;
      } else if (in_class && c == u']') {
        in_class = false;
      }
      index_ += c == u'\\' ? 2 : 1;
    }
    fail("Unclosed Regex");
  }

  // Throws instead of returning kNone, so call it only where a name is required or already seen.
  std::int32_t gobble_identifier() {
    const std::size_t start = index_;
    if (index_ < expr_.size() && is_identifier_start(code())) {
      ++index_;
    } else {
      fail("Unexpected " + current_char());
    }
    while (index_ < expr_.size() && is_identifier_part(code())) ++index_;
    node n;
    n.kind = node_kind::identifier;
    n.name = text::from_utf16(std::u16string_view(expr_).substr(start, index_ - start));
    return add(std::move(n));
  }

  // Expects the opening bracket to be consumed and consumes the closing one. Comparing separators
  // with args finds gaps: in "[a,,b]" the second comma makes 2 separators against 1 argument, so a
  // hole is added and b becomes the third element. In a call the same gap is an error.
  std::vector<std::int32_t> gobble_arguments(char16_t termination) {
    std::vector<std::int32_t> args;
    bool closed = false;
    std::size_t separators = 0;
    while (index_ < expr_.size()) {
      gobble_spaces();
      const char16_t ch = code();
      if (index_ < expr_.size() && ch == termination) {
        closed = true;
        ++index_;
        // A trailing comma fails in a call, as in "f(a,)", but is allowed in a list, where "[a,]"
        // has one element and no hole.
        if (termination == u')' && separators && separators >= args.size()) fail("Unexpected token )");
        break;
      }
      if (index_ < expr_.size() && ch == u',') {
        ++index_;
        ++separators;
        if (separators != args.size()) {
          if (termination == u')') fail("Unexpected token ,");
          while (args.size() < separators) args.push_back(kNone);  // a hole in a list
        }
      } else if (args.size() != separators && separators != 0) {
        fail("Expected comma");
      } else {
        const std::int32_t n = gobble_expression();
        if (n == kNone || at(n).kind == node_kind::compound) fail("Expected comma");
        args.push_back(n);
      }
    }
    if (!closed) fail(std::string("Expected ") + static_cast<char>(termination));
    return args;
  }

  // A single expression is returned without a wrapper, so the tree keeps no trace of the
  // parentheses. An empty group gives kNone, which callers treat as a missing operand. Several
  // expressions, split by commas or semicolons, form a sequence.
  std::int32_t gobble_group() {
    ++index_;
    std::vector<std::int32_t> nodes = gobble_expressions(u')');
    if (index_ < expr_.size() && code() == u')') {
      ++index_;
      if (nodes.size() == 1) return nodes[0];
      if (nodes.empty()) return kNone;
      node seq;
      seq.kind = node_kind::sequence;
      seq.children = std::move(nodes);
      return add(std::move(seq));
    }
    fail("Unclosed (");
  }

  std::u16string expr_;
  std::size_t index_ = 0;
  std::size_t depth_ = 0;
  expression out_;
  // Parallel to out_.nodes: entry i is the height computed when node i was added.
  std::vector<std::size_t> heights_;
};

}  // namespace

// Only parse_failure is turned into a syntax error; other exceptions, such as a failed allocation,
// pass through to the caller.
result<expression> parse_expression(std::string_view text) {
  parser p(text::to_utf16(text));
  try {
    return p.run();
  } catch (const parse_failure& failure) {
    return error{error_kind::syntax, failure.message};
  }
}

}  // namespace vellumtide::jsonpath
