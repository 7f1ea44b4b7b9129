#pragma once
// What the type, encoder/decoder and JWT pages offer before any input: the languages and
// schemes in menu order with their labels, and the token paste limit. The pages draw these
// rather than keeping copies of their own.

#include "engine/json/value.h"

namespace vellumtide::tools {

// {languages: [{id, label}], schemes: [{id, label}],
//  token: {maxLength, limitText, tooLargeMessage}}
json::document text_tool_choices();

}  // namespace vellumtide::tools
