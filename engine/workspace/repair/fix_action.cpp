/*
 * Chooses the notice and the replacement text for a repair request, running fix_json only on text
 * that is neither blank nor already valid.
 */
#include "engine/workspace/repair/fix_action.h"

#include "engine/json/parse.h"
#include "engine/text/utf.h"
#include "engine/workspace/repair/fix_json.h"

namespace vellumtide::workspace {

fix_outcome run_fix_json(std::string_view document_text) {
  const std::string_view trimmed = text::trim_js_whitespace(document_text);
  if (trimmed.empty()) return {std::nullopt, {notice_kind::information, "Please add JSON first!"}, {}};
  // Stopping here leaves a valid document's layout alone; fix_json would return it re-indented.
  if (json::parse(trimmed)) return {std::nullopt, {notice_kind::information, "JSON is already valid!"}, {}};
  repair_result repaired = fix_json(document_text);
  if (repaired.success) {
    return {std::move(repaired.fixed), {notice_kind::success, "JSON fixed successfully!"}, std::move(repaired.changes)};
  }
  // Any difference counts, trimmed whitespace included.
  if (repaired.fixed != document_text) {
    // The text is replaced even though it still does not parse, so the user keeps whatever edits
    // were made.
    return {std::move(repaired.fixed), {notice_kind::warning, "Partial fix applied. Some errors may remain."},
            std::move(repaired.changes)};
  }
  return {std::nullopt, {notice_kind::error, "Could not fix JSON automatically."}, std::move(repaired.changes)};
}

}  // namespace vellumtide::workspace
