#pragma once
// The JSON text writer: the indented form (two spaces a level, ": " after names, empty
// containers as {} and []) and the compact form (no whitespace). Strings escape '"', '\',
// control characters and lone surrogates; everything else, "/" and U+2028 included, is
// written as it is. Iterative, so any depth the model holds can be written.

#include <string>
#include <string_view>

#include "engine/json/value.h"

namespace vellumtide::json {

enum class layout { compact, indented };

std::string write(const value& v, layout form);

// The text as a JSON string literal, quotes included.
std::string quote(std::string_view wtf8);
void append_quoted(std::string& out, std::string_view wtf8);

}  // namespace vellumtide::json
