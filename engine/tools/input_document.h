#pragma once
// How the diff and schema pages read their texts: trimmed, a blank text standing for the
// empty object, anything else through the strict parse.

#include <string_view>

#include "engine/json/value.h"
#include "engine/result.h"

namespace vellumtide::tools {

// True when the text is empty after trimming ECMAScript whitespace.
bool is_blank(std::string_view text);

result<json::document> read_input_document(std::string_view text);

// A page's text as read: whether it was blank, and its document or why it does not parse.
struct input_text {
  bool blank;
  result<json::document> document;
};
input_text read_input_text(std::string_view text);

}  // namespace vellumtide::tools
