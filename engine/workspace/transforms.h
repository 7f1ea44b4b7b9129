#pragma once
// The four whole-document transforms of the workspace toolbar, and Unwrap nested JSON.

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/value.h"
#include "engine/workspace/notice.h"

namespace vellumtide::workspace {

enum class transform { beautify, minify, stringify, parse };

struct action_outcome {
  std::optional<std::string> text;  // the new document text, when the action replaces it
  std::optional<notice> message;
};

action_outcome run_transform(transform action, std::string_view document_text);

// While the root is a string whose content is valid JSON, replace it by the parsed content.
json::document unwrap_nested(json::document doc);

// "Invalid JSON: " and the parser's message, shown for 5 seconds with the auto-fix link.
notice invalid_json_notice(std::string_view parse_message);

}  // namespace vellumtide::workspace
