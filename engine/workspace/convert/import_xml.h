#pragma once
// XML to JSON: the root element becomes the one member of an object; attributes become "@name"
// members, text "#text" (or the whole value of an element without attributes), repeated child
// elements arrays. Every value is a string. A document that is not well-formed XML becomes
// {"_raw": content}; that is a result, not a failure.

#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"

namespace vellumtide::workspace::convert {

// Fails only when the elements nest deeper than the value model holds.
result<json::document> xml_to_json(std::string_view content);

}  // namespace vellumtide::workspace::convert
