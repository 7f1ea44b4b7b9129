#pragma once
// The values filter and script expressions compute with, and ECMAScript's conversions
// between them. Document values are borrowed: a js_value made from a document value
// points into that document, which must outlive it. Values made by expressions (strings,
// lists, regular expressions, bound methods) own their storage.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/value.h"
#include "engine/result.h"
#include "engine/text/ecma_regex.h"

namespace vellumtide::jsonpath {

// Longest string an expression may build (the browser refuses far longer ones; this bound
// keeps doubling tricks such as a=a+a from eating the machine's memory).
inline constexpr std::size_t kMaxStringBytes = std::size_t{1} << 24;
// Deepest list nesting written out as text.
inline constexpr std::size_t kMaxTextNesting = 1000;

inline constexpr std::string_view kInvalidStringLength = "Invalid string length";

enum class js_type : std::uint8_t { undefined, null, boolean, number, string, array, object, regex, function };

struct js_regex {
  text::ecma_regex re;
  std::string source;
  std::string flags;
};

struct method_entry;
struct js_function;

class js_value {
 public:
  js_value() = default;
  static js_value null();
  static js_value boolean(bool b);
  static js_value number(double d);
  static js_value string(std::string s);
  // A string that lives at least as long as the value (document text, segment text).
  static js_value borrowed_string(std::string_view s);
  // `v` must stay where it is (a value inside a document) while the js_value is used.
  static js_value from_json(const json::value& v);
  static js_value list(std::vector<js_value> items);
  static js_value regex(std::shared_ptr<const js_regex> re);
  static js_value function(std::shared_ptr<const js_function> fn);

  js_type type() const noexcept { return type_; }
  bool is_nullish() const noexcept { return type_ == js_type::undefined || type_ == js_type::null; }
  bool as_bool() const noexcept { return bool_; }
  double as_number() const noexcept { return number_; }
  std::string_view as_string() const noexcept { return text_; }
  const json::value* json_node() const noexcept { return node_; }
  const js_regex* as_regex() const noexcept;
  const js_function* as_function() const noexcept;

  std::size_t array_length() const noexcept;
  js_value array_at(std::size_t i) const;
  // What === compares for lists, objects, regular expressions and functions.
  const void* identity() const noexcept { return node_ ? static_cast<const void*>(node_) : holder_.get(); }

 private:
  js_type type_ = js_type::undefined;
  bool bool_ = false;
  double number_ = 0;
  std::string_view text_;
  const json::value* node_ = nullptr;
  std::shared_ptr<const void> holder_;
};

// A method bound to the value it was read from.
struct js_function {
  js_value receiver;
  const method_entry* entry;
};

bool truthy(const js_value& v);
std::string_view type_name(const js_value& v);  // typeof
std::string number_to_string(double d);
// ECMAScript ToString, ToNumber (with ToPrimitive for lists and objects), ToInt32, ToUint32.
result<std::string> to_string(const js_value& v);
result<double> to_number(const js_value& v);
std::int32_t to_int32(double d);
std::uint32_t to_uint32(double d);
// ToPrimitive: lists, objects, regular expressions and functions become their text.
result<js_value> to_primitive(const js_value& v);

bool strict_equal(const js_value& a, const js_value& b);
bool same_value_zero(const js_value& a, const js_value& b);
result<bool> loose_equal(const js_value& a, const js_value& b);
// Three-way UTF-16 code unit order of two WTF-8 texts.
int compare_utf16(std::string_view a, std::string_view b);

}  // namespace vellumtide::jsonpath
