#pragma once
// A JSON value as ECMAScript's String() converts it, for schema names that are not strings
// (a `required` entry of 1 names the member "1").

#include <string>

#include "engine/json/value.h"

namespace vellumtide::tools::schema {

// String(v): numbers in number text, null as "null", arrays as their elements joined by
// "," (null elements empty, nested arrays flattened), objects as "[object Object]".
std::string js_string(const json::value& v);

// An array element as Array.prototype.join writes it: like js_string, but null is empty.
std::string js_join_element(const json::value& v);

}  // namespace vellumtide::tools::schema
