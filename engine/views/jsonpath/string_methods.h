/*
 * Declares the functions behind the string methods. Apart from exec they share one signature: the
 * string the method is called on, then the call's arguments as a borrowed span, which may hold
 * fewer than the method takes. Failures, such as an argument that cannot be converted or a result
 * over the size limit, come back in the result. exec takes a compiled regular expression and a
 * subject already in UTF-16, and match uses it for patterns that are not global.
 */
#pragma once
// String.prototype methods of the built-in method table.

#include <span>

#include "engine/result.h"
#include "engine/views/jsonpath/js_value.h"

namespace vellumtide::jsonpath::string_methods {

using args = std::span<const js_value>;

result<js_value> includes(const js_value& self, args a);
result<js_value> starts_with(const js_value& self, args a);
result<js_value> ends_with(const js_value& self, args a);
result<js_value> index_of(const js_value& self, args a);
result<js_value> last_index_of(const js_value& self, args a);
result<js_value> to_lower_case(const js_value& self, args a);
result<js_value> to_upper_case(const js_value& self, args a);
result<js_value> trim(const js_value& self, args a);
result<js_value> trim_start(const js_value& self, args a);
result<js_value> trim_end(const js_value& self, args a);
// These three differ in their second argument and in negative positions: slice and substring take
// an end, substr a length, and only substring reads a negative start as 0.
result<js_value> slice(const js_value& self, args a);
result<js_value> substring(const js_value& self, args a);
result<js_value> substr(const js_value& self, args a);
result<js_value> char_at(const js_value& self, args a);
result<js_value> char_code_at(const js_value& self, args a);
result<js_value> at(const js_value& self, args a);
result<js_value> pad_start(const js_value& self, args a);
result<js_value> pad_end(const js_value& self, args a);
result<js_value> repeat(const js_value& self, args a);
result<js_value> concat(const js_value& self, args a);
result<js_value> split(const js_value& self, args a);
result<js_value> match(const js_value& self, args a);
result<js_value> search(const js_value& self, args a);
result<js_value> replace(const js_value& self, args a);
result<js_value> replace_all(const js_value& self, args a);
result<js_value> value_of(const js_value& self, args a);  // toString and valueOf

// The match array of RegExp.prototype.exec for one match, or null.
result<js_value> exec(const js_regex& re, const std::u16string& subject);

}  // namespace vellumtide::jsonpath::string_methods
