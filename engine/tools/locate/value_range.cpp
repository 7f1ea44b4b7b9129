#include "engine/tools/locate/value_range.h"

#include "engine/json/parse.h"
#include "engine/text/utf.h"

namespace vellumtide::tools::locate {
namespace {

// A scanner over text the strict parse accepted: every token is known to be well-formed.
class scanner {
 public:
  explicit scanner(std::string_view text) : text_(text) {}

  std::size_t skip_whitespace(std::size_t at) const {
    while (at < text_.size() && (text_[at] == ' ' || text_[at] == '\t' || text_[at] == '\n' || text_[at] == '\r')) ++at;
    return at;
  }

  // `at` is on a string's opening quote; returns the place after its closing quote.
  std::size_t skip_string(std::size_t at) const {
    ++at;
    while (at < text_.size() && text_[at] != '"') at += text_[at] == '\\' ? 2 : 1;
    return at + 1;
  }

  // `at` is on a value's first character; returns the place after its last.
  std::size_t skip_value(std::size_t at) const {
    const char c = text_[at];
    if (c == '"') return skip_string(at);
    if (c != '{' && c != '[') {
      while (at < text_.size() && !is_scalar_end(text_[at])) ++at;
      return at;
    }
    std::size_t depth = 0;
    do {
      const char d = text_[at];
      if (d == '"') {
        at = skip_string(at);
        continue;
      }
      if (d == '{' || d == '[') ++depth;
      else if (d == '}' || d == ']') --depth;
      ++at;
    } while (depth > 0 && at < text_.size());
    return at;
  }

  // Whether the string at `at` (on its opening quote) holds exactly `name` once its escapes
  // are read; a string with escapes is read as the parse reads it.
  bool string_equals(std::size_t at, std::string_view name) const {
    const std::string_view token = text_.substr(at, skip_string(at) - at);
    const std::string_view raw = token.substr(1, token.size() - 2);
    if (raw.find('\\') == std::string_view::npos) return raw == name;
    const auto decoded = json::parse(token);
    return decoded && decoded->root().as_string() == name;
  }

  char at(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

 private:
  static bool is_scalar_end(char c) {
    return c == ',' || c == ']' || c == '}' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
  }

  std::string_view text_;
};

}  // namespace

std::optional<text_range> value_bytes(std::string_view text, std::span<const path_step> steps) {
  const std::string_view trimmed = text::trim_js_whitespace(text);
  if (trimmed.empty()) return std::nullopt;
  // Scanned without the whitespace trimmed off, which need not be JSON's own (U+00A0 after
  // a number would read as part of it).
  scanner scan(trimmed);
  const auto base = static_cast<std::size_t>(trimmed.data() - text.data());
  const std::size_t end = trimmed.size();
  std::size_t at = 0;
  for (const path_step& step : steps) {
    at = scan.skip_whitespace(at);
    if (step.is_index) {
      if (scan.at(at) != '[') return std::nullopt;
      at = scan.skip_whitespace(at + 1);
      for (std::size_t i = 0; i < step.index; ++i) {
        if (scan.at(at) == ']') return std::nullopt;
        at = scan.skip_whitespace(scan.skip_value(at));
        if (scan.at(at) != ',') return std::nullopt;
        at = scan.skip_whitespace(at + 1);
      }
      if (scan.at(at) == ']' || at >= end) return std::nullopt;
      continue;
    }
    if (scan.at(at) != '{') return std::nullopt;
    std::optional<std::size_t> found;
    at = scan.skip_whitespace(at + 1);
    while (scan.at(at) == '"') {
      const bool match = scan.string_equals(at, step.key);
      at = scan.skip_whitespace(scan.skip_string(at));
      at = scan.skip_whitespace(at + 1);  // past the ':'
      if (match) found = at;              // a later copy of the key wins
      at = scan.skip_whitespace(scan.skip_value(at));
      if (scan.at(at) == ',') at = scan.skip_whitespace(at + 1);
    }
    if (!found) return std::nullopt;
    at = *found;
  }
  at = scan.skip_whitespace(at);
  if (at >= end) return std::nullopt;
  return text_range{base + at, base + scan.skip_value(at)};
}

std::optional<text_range> locate_value(std::string_view text, const json::value& root, std::string_view path,
                                       path_notation notation) {
  const auto steps = resolve_path(root, path, notation);
  if (!steps) return std::nullopt;
  const auto bytes = value_bytes(text, *steps);
  if (!bytes) return std::nullopt;
  const std::size_t from = text::utf16_length(text.substr(0, bytes->from));
  return text_range{from, from + text::utf16_length(text.substr(bytes->from, bytes->to - bytes->from))};
}

}  // namespace vellumtide::tools::locate
