/*
 * Trims the text, then parses it or builds an empty object, and reports blankness separately so
 * that a caller can tell a blank text from a typed {}.
 */
#include "engine/tools/input_document.h"

#include "engine/json/builder.h"
#include "engine/json/parse.h"
#include "engine/text/utf.h"

namespace vellumtide::tools {

bool is_blank(std::string_view text) { return text::trim_js_whitespace(text).empty(); }

result<json::document> read_input_document(std::string_view text) {
  const std::string_view trimmed = text::trim_js_whitespace(text);
  if (!trimmed.empty()) return json::parse(trimmed);
  json::document_builder builder;
  const json::value empty = builder.object(std::span<const json::member>{});
  return std::move(builder).finish(empty);
}

// Both calls trim the same way, so blank is true exactly when the empty object was substituted.
input_text read_input_text(std::string_view text) { return input_text{is_blank(text), read_input_document(text)}; }

}  // namespace vellumtide::tools
