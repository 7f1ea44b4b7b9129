/*
 * Builds the values that expressions compute with, and converts and compares them by ECMAScript's
 * rules. A type tag tells which store of a value counts: an inline scalar, a text view, a borrowed
 * document node or a shared holder. Conversion to text is the base of the others: to_primitive
 * turns lists and objects into text, and to_number and loose_equal go through to_primitive. The
 * nesting and length limits met while writing a list therefore reach all of them as errors, which
 * is why they return results.
 */
#include "engine/views/jsonpath/js_value.h"

#include <cmath>
#include <limits>

#include "engine/json/number_text.h"
#include "engine/text/number_from_text.h"
#include "engine/text/utf.h"
#include "engine/views/jsonpath/methods.h"

namespace vellumtide::jsonpath {

js_value js_value::null() {
  js_value v;
  v.type_ = js_type::null;
  return v;
}

js_value js_value::boolean(bool b) {
  js_value v;
  v.type_ = js_type::boolean;
  v.bool_ = b;
  return v;
}

js_value js_value::number(double d) {
  js_value v;
  v.type_ = js_type::number;
  v.number_ = d;
  return v;
}

js_value js_value::string(std::string s) {
  js_value v;
  v.type_ = js_type::string;
  // The text moves into shared storage before the view is taken. Copies of the value share that
  // storage, so their views stay valid; a view into a string held directly by the value would
  // dangle after a copy.
  auto owned = std::make_shared<const std::string>(std::move(s));
  v.text_ = *owned;
  v.holder_ = std::move(owned);
  return v;
}

js_value js_value::borrowed_string(std::string_view s) {
  js_value v;
  v.type_ = js_type::string;
  v.text_ = s;
  return v;
}

// Numbers and booleans are copied, while strings and containers keep pointing into the document. A
// container is not converted as a whole: array_at wraps one item at a time, so this costs the same
// for any size.
js_value js_value::from_json(const json::value& j) {
  switch (j.type()) {
    case json::kind::null: return null();
    case json::kind::boolean: return boolean(j.as_bool());
    case json::kind::number: return number(j.as_number());
    case json::kind::string: return borrowed_string(j.as_string());
    case json::kind::array:
    case json::kind::object: {
      js_value v;
      v.type_ = j.is_array() ? js_type::array : js_type::object;
      v.node_ = &j;
      return v;
    }
  }
  return {};
}

// Has the same type as a document array but leaves node_ null. array_length and array_at tell the
// two apart by that, and identity then uses the holder's address.
js_value js_value::list(std::vector<js_value> items) {
  js_value v;
  v.type_ = js_type::array;
  v.holder_ = std::make_shared<const std::vector<js_value>>(std::move(items));
  return v;
}

js_value js_value::regex(std::shared_ptr<const js_regex> re) {
  js_value v;
  v.type_ = js_type::regex;
  v.holder_ = std::move(re);
  return v;
}

js_value js_value::function(std::shared_ptr<const js_function> fn) {
  js_value v;
  v.type_ = js_type::function;
  v.holder_ = std::move(fn);
  return v;
}

const js_regex* js_value::as_regex() const noexcept {
  // The holder has lost its type, so the tag must be checked before the cast. The factory
  // functions keep the tag and the holder in step.
  return type_ == js_type::regex ? static_cast<const js_regex*>(holder_.get()) : nullptr;
}

const js_function* js_value::as_function() const noexcept {
  return type_ == js_type::function ? static_cast<const js_function*>(holder_.get()) : nullptr;
}

// Gives 0 for anything that is not an array, which also makes array_at answer undefined for such
// values.
std::size_t js_value::array_length() const noexcept {
  if (type_ != js_type::array) return 0;
  if (node_) return node_->size();
  return static_cast<const std::vector<js_value>*>(holder_.get())->size();
}

js_value js_value::array_at(std::size_t i) const {
  if (i >= array_length()) return {};
  // Each read makes a new wrapper, yet two reads of the same container item are strictly equal,
  // because identity is the address of the document node.
  if (node_) return from_json(node_->items()[i]);
  return (*static_cast<const std::vector<js_value>*>(holder_.get()))[i];
}

// False for undefined, null, false, both zeros, NaN and the empty string. Lists and objects are
// true even when empty.
bool truthy(const js_value& v) {
  switch (v.type()) {
    case js_type::undefined:
    case js_type::null: return false;
    case js_type::boolean: return v.as_bool();
    case js_type::number: return v.as_number() != 0 && !std::isnan(v.as_number());
    case js_type::string: return !v.as_string().empty();
    default: return true;
  }
}

std::string_view type_name(const js_value& v) {
  switch (v.type()) {
    case js_type::undefined: return "undefined";
    case js_type::boolean: return "boolean";
    case js_type::number: return "number";
    case js_type::string: return "string";
    case js_type::function: return "function";
    // Null, lists, objects and regular expressions all answer "object", as typeof does.
    default: return "object";
  }
}

std::string number_to_string(double d) {
  // JSON has no form for NaN or the infinities, so they are named before the JSON number writer is
  // asked.
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  return json::number_text(d);
}

namespace {

result<std::string> list_text(const js_value& v, std::size_t depth);

// Works in turn with list_text. Only lists recurse, and depth counts the lists around the value.
result<std::string> text_at_depth(const js_value& v, std::size_t depth) {
  switch (v.type()) {
    case js_type::undefined: return std::string("undefined");
    case js_type::null: return std::string("null");
    case js_type::boolean: return std::string(v.as_bool() ? "true" : "false");
    case js_type::number: return number_to_string(v.as_number());
    case js_type::string: return std::string(v.as_string());
    case js_type::array: return list_text(v, depth);
    case js_type::object: return std::string("[object Object]");
    case js_type::regex: return "/" + v.as_regex()->source + "/" + v.as_regex()->flags;
    case js_type::function: return "function " + std::string(v.as_function()->entry->name) + "() { [native code] }";
  }
  return std::string();
}

result<std::string> list_text(const js_value& v, std::size_t depth) {
  // Bounds the recursion on the native stack. The outermost list has depth 0, so 1000 nested lists
  // are written and one more fails.
  if (depth >= kMaxTextNesting) return error{error_kind::limit, "Maximum call stack size exceeded"};
  std::string out;
  const std::size_t n = v.array_length();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) out.push_back(',');
    const js_value item = v.array_at(i);
    // Null and undefined items add no text but keep their comma: [1,null,[2,3]] becomes 1,,2,3.
    if (item.is_nullish()) continue;
    auto text = text_at_depth(item, depth + 1);
    if (!text) return text;
    out += *text;
    if (out.size() > kMaxStringBytes) return error{error_kind::limit, std::string(kInvalidStringLength)};
  }
  return out;
}

bool is_object_like(const js_value& v) {
  return v.type() == js_type::array || v.type() == js_type::object || v.type() == js_type::regex ||
         v.type() == js_type::function;
}

}  // namespace

result<std::string> to_string(const js_value& v) { return text_at_depth(v, 0); }

// The result is never object-like, so loose_equal and to_number can call themselves with it and do
// not come back here for the same value.
result<js_value> to_primitive(const js_value& v) {
  if (!is_object_like(v)) return v;
  auto text = to_string(v);
  if (!text) return text.error();
  return js_value::string(std::move(*text));
}

result<double> to_number(const js_value& v) {
  switch (v.type()) {
    case js_type::undefined: return std::numeric_limits<double>::quiet_NaN();
    case js_type::null: return 0.0;
    case js_type::boolean: return v.as_bool() ? 1.0 : 0.0;
    case js_type::number: return v.as_number();
    case js_type::string: return text::string_to_number(v.as_string());
    default: {
      auto primitive = to_primitive(v);
      if (!primitive) return primitive.error();
      // The argument is now a string, so this recursion is one step deep: the list [5] becomes "5"
      // and then 5.
      return to_number(*primitive);
    }
  }
}

std::uint32_t to_uint32(double d) {
  // Must come first: the remainder of an infinity is NaN, and casting NaN to an integer is
  // undefined behaviour.
  if (!std::isfinite(d)) return 0;
  // Wraps modulo 2^32 after dropping the fraction: 4294967297.5 gives 1, and -1 gives 4294967295
  // through the correction for negative remainders.
  const double m = std::fmod(std::trunc(d), 4294967296.0);
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(m < 0 ? m + 4294967296.0 : m));
}

// Reads the same 32 bits as signed: 4294967295 becomes -1.
std::int32_t to_int32(double d) { return static_cast<std::int32_t>(to_uint32(d)); }

// Does not convert. NaN differs from itself, and two lists with equal items differ unless they are
// the same list.
bool strict_equal(const js_value& a, const js_value& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case js_type::undefined:
    case js_type::null: return true;
    case js_type::boolean: return a.as_bool() == b.as_bool();
    case js_type::number: return a.as_number() == b.as_number();
    case js_type::string: return a.as_string() == b.as_string();
    default: return a.identity() == b.identity();
  }
}

// Differs from strict_equal only for NaN, which equals itself here.
bool same_value_zero(const js_value& a, const js_value& b) {
  if (a.type() == js_type::number && b.type() == js_type::number && std::isnan(a.as_number()) &&
      std::isnan(b.as_number())) {
    return true;
  }
  return strict_equal(a, b);
}

// Converts one side at a time and tries again: true == "1" becomes 1 == "1", which compares 1 with
// 1 and holds. [1] == true becomes [1] == 1, then "1" == 1.
result<bool> loose_equal(const js_value& a, const js_value& b) {
  if (a.type() == b.type()) return strict_equal(a, b);
  // Settled before any conversion, so null equals only null and undefined; null == 0 is false
  // although to_number turns null into 0.
  if (a.is_nullish() || b.is_nullish()) return a.is_nullish() && b.is_nullish();
  if (is_object_like(a) && is_object_like(b)) return a.identity() == b.identity();
  if (a.type() == js_type::number && b.type() == js_type::string) {
    return a.as_number() == text::string_to_number(b.as_string());
  }
  if (a.type() == js_type::string && b.type() == js_type::number) {
    return text::string_to_number(a.as_string()) == b.as_number();
  }
  if (a.type() == js_type::boolean) return loose_equal(js_value::number(a.as_bool() ? 1 : 0), b);
  if (b.type() == js_type::boolean) return loose_equal(a, js_value::number(b.as_bool() ? 1 : 0));
  if (is_object_like(a)) {
    auto primitive = to_primitive(a);
    if (!primitive) return primitive.error();
    return loose_equal(*primitive, b);
  }
  if (is_object_like(b)) {
    auto primitive = to_primitive(b);
    if (!primitive) return primitive.error();
    return loose_equal(a, *primitive);
  }
  return false;
}

int compare_utf16(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    // Decoding moves the index past the character it read, and the loop relies on that to advance.
    const char32_t x = text::decode_wtf8(a, i);
    const char32_t y = text::decode_wtf8(b, j);
    if (x == y) continue;
    // Code points above U+FFFF sort by their surrogate pairs, below U+E000..U+FFFF.
    const auto lead = [](char32_t c) -> char32_t { return c >= 0x10000 ? 0xD800 + ((c - 0x10000) >> 10) : c; };
    const auto trail = [](char32_t c) -> char32_t { return c >= 0x10000 ? 0xDC00 + ((c - 0x10000) & 0x3FF) : 0; };
    // U+10000 has the lead 0xD800 and so sorts before U+E000, although its code point is larger.
    // With equal leads the trail decides: U+10000 and U+10001 compare as 0xDC00 and 0xDC01.
    if (lead(x) != lead(y)) return lead(x) < lead(y) ? -1 : 1;
    return trail(x) < trail(y) ? -1 : 1;
  }
  // All characters so far were equal, so the text with something left over is the longer one and
  // sorts last.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace vellumtide::jsonpath
