#pragma once
// The Fix JSON action of the workspace, from the document text to what the user sees: the
// notice to raise and, when the action replaces it, the new document text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/workspace/notice.h"

namespace vellumtide::workspace {

struct fix_outcome {
  std::optional<std::string> text;  // the new document text, when the action replaces it
  notice message;
  std::vector<std::string> changes;  // the repair's notes; empty when no repair ran
};

fix_outcome run_fix_json(std::string_view document_text);

}  // namespace vellumtide::workspace
