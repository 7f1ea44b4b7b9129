#pragma once
// String.prototype.trim on WTF-8 text: ECMAScript whitespace and line terminators removed
// from both ends.

#include <string_view>

namespace vellumtide::text {

std::string_view trim_js_whitespace(std::string_view wtf8);

}  // namespace vellumtide::text
