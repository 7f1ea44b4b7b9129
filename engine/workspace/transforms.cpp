/*
 * Runs one toolbar action over the whole document text: blank input is turned away, the rest is
 * parsed once, and the action works on the parsed value. An outcome without text leaves the
 * document unchanged, and its message says why. Beautify and minify first unwrap JSON held in a
 * root string, while stringify and parse each deal with a single level of quoting.
 */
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

// The value written within the engine's output budget; past it the document stays as it is.
action_outcome written(const json::value& v, json::layout form, std::string_view what, std::optional<notice> done) {
  auto text = json::write_within_budget(v, form, what);
  if (!text) return {std::nullopt, notice{notice_kind::error, text.error().message}};
  return {std::move(*text), std::move(done)};
}

}  // namespace

notice invalid_json_notice(std::string_view parse_message) {
  notice n{notice_kind::error, "Invalid JSON: " + std::string(parse_message)};
  n.offers_auto_fix = true;
  n.duration_ms = 5000;
  return n;
}

// Each pass parses content shorter than the literal that held it, so the loop ends. With "\"5\""
// as the text, the root goes from a string holding "5" in quotes, to the string 5, to the number
// 5. Content that fails to parse leaves the last good document.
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
    // Minify is the one action that still changes invalid JSON: its whitespace is collapsed and no
    // error is shown.
    if (action == transform::minify) return {text::collapse_js_whitespace(document_text), std::nullopt};
    const std::string& message = parsed.error().message;
    return {std::nullopt, invalid_json_notice(message.empty() ? json::kInvalidJsonMessage : message)};
  }
  json::document doc = std::move(parsed).value();
  switch (action) {
    case transform::beautify:
      doc = unwrap_nested(std::move(doc));
      return written(doc.root(), json::layout::indented, "The formatted JSON", success("JSON formatted successfully!"));
    case transform::minify:
      doc = unwrap_nested(std::move(doc));
      return written(doc.root(), json::layout::compact, "The minified JSON", std::nullopt);
    case transform::stringify:
    {
      action_outcome compact = written(doc.root(), json::layout::compact, "The stringified JSON", success("JSON stringified successfully!"));
      // Quoting the compact text makes it a JSON string: {"a":1} becomes "{\"a\":1}".
      if (compact.text) compact.text = json::quote(*compact.text);
      return compact;
    }
    case transform::parse:
      if (!doc.root().is_string()) return {std::nullopt, info("JSON is already parsed — it is not a string.")};
      // The content need not be JSON itself: "hello" yields hello.
      return {std::string(doc.root().as_string()), success("JSON string parsed successfully!")};
  }
  return {};
}

}  // namespace vellumtide::workspace
