#pragma once
// The textual repair rules of Fix JSON, in the order they run. Each rewrites every match
// left to right, outside double-quoted string literals, so a web address or a word such as
// None inside a string stays as it is.

#include <span>
#include <string>
#include <string_view>

namespace vellumtide::workspace {

struct text_rule {
  std::string_view note;  // the change note, recorded when the rule altered the text
  bool (*apply)(std::string& text);  // returns whether the text changed
};

std::span<const text_rule> text_rules();

}  // namespace vellumtide::workspace
