#pragma once
// The built-in methods filter and script expressions may call, in one table: a useful
// part of ECMAScript's String, Array, Number, Boolean, RegExp and Object methods, with
// ECMAScript's results (indices and lengths in UTF-16 code units).

#include <span>
#include <string_view>

#include "engine/result.h"
#include "engine/views/jsonpath/js_value.h"

namespace vellumtide::jsonpath {

using method_function = result<js_value> (*)(const js_value& self, std::span<const js_value> args);

struct method_entry {
  js_type receiver;
  std::string_view name;
  method_function call;
};

// The method of that name for values of the receiver's type, or nullptr.
const method_entry* find_method(js_type receiver, std::string_view name);

}  // namespace vellumtide::jsonpath
