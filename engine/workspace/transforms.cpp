#include "engine/workspace/transforms.h"

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/text/utf.h"

namespace vellumtide::workspace {
namespace {

bool is_blank(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (!text::is_js_whitespace(text::decode_wtf8(text, pos))) return false;
  }
  return true;
}

notice info(std::string text) { return {notice_kind::information, std::move(text)}; }
notice success(std::string text) { return {notice_kind::success, std::move(text)}; }

}  // namespace

notice invalid_json_notice(std::string_view parse_message) {
  notice n{notice_kind::error, "Invalid JSON: " + std::string(parse_message)};
  n.offers_auto_fix = true;
  n.duration_ms = 5000;
  return n;
}

json::document unwrap_nested(json::document doc) {
  while (doc.root().is_string()) {
    auto inner = json::parse(doc.root().as_string());
    if (!inner) break;
    doc = std::move(inner).value();
  }
  return doc;
}

action_outcome run_transform(transform action, std::string_view document_text) {
  if (is_blank(document_text)) return {std::nullopt, info("Please add JSON first!")};
  auto parsed = json::parse(document_text);
  if (!parsed) {
    if (action == transform::minify) return {text::collapse_js_whitespace(document_text), std::nullopt};
    const std::string& message = parsed.error().message;
    return {std::nullopt, invalid_json_notice(message.empty() ? json::kInvalidJsonMessage : message)};
  }
  json::document doc = std::move(parsed).value();
  switch (action) {
    case transform::beautify:
      doc = unwrap_nested(std::move(doc));
      if (json::indented_size_exceeds(doc.root(), json::kMaxIndentedText)) {
        return {std::nullopt, notice{notice_kind::error, "The formatted JSON would be larger than 1 GiB; it was left as it is."}};
      }
      return {json::write(doc.root(), json::layout::indented), success("JSON formatted successfully!")};
    case transform::minify:
      doc = unwrap_nested(std::move(doc));
      return {json::write(doc.root(), json::layout::compact), std::nullopt};
    case transform::stringify:
      return {json::quote(json::write(doc.root(), json::layout::compact)), success("JSON stringified successfully!")};
    case transform::parse:
      if (!doc.root().is_string()) return {std::nullopt, info("JSON is already parsed — it is not a string.")};
      return {std::string(doc.root().as_string()), success("JSON string parsed successfully!")};
  }
  return {};
}

}  // namespace vellumtide::workspace
