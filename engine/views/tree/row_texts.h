#pragma once
// Texts the tree hands to the user: the breadcrumb of a location and the three copies.

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/value.h"
#include "engine/result.h"

namespace vellumtide::views::tree {

struct crumb {
  std::string label;   // `$`, a key unescaped, or `[i]`
  std::string target;  // the location prefix ending with this segment
};

// `$` first, then one crumb per segment; a text that is no location gives `$` alone.
std::vector<crumb> breadcrumb(std::string_view location);

// "Copy value": a string's raw text, anything else indented.
result<std::string> copy_value_text(const json::value& v);
// "Copy JSON snippet": {key: value}, indented.
result<std::string> copy_snippet_text(std::string_view key_name, const json::value& v);

}  // namespace vellumtide::views::tree
