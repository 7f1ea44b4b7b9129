/*
 * Scans strings for markup and script patterns in a single forward pass, and walks a JSON tree to
 * apply that scan to its string values. Both functions stop at the first hit, so the order of
 * visits does not affect the answer.
 */
#include "engine/workspace/markup_check.h"

#include <vector>

#include "engine/text/utf.h"

namespace vellumtide::workspace {
namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_word(char c) { return is_letter(c) || (c >= '0' && c <= '9') || c == '_'; }

// Expects lower_word in lower case and at no greater than s.size(); a larger value would wrap the
// unsigned subtraction.
bool starts_with_folded(std::string_view s, std::size_t at, std::string_view lower_word) {
  if (s.size() - at < lower_word.size()) return false;
  for (std::size_t i = 0; i < lower_word.size(); ++i) {
    if (lower(s[at + i]) != lower_word[i]) return false;
  }
  return true;
}

// Position after any ECMAScript whitespace starting at `at`.
std::size_t skip_space(std::string_view s, std::size_t at) {
  while (at < s.size()) {
    std::size_t next = at;
    if (!text::is_js_whitespace(text::decode_wtf8(s, next))) break;
    at = next;
  }
  return at;
}

}  // namespace

bool looks_like_markup(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\0') return true;
    // The name must be followed by '/', '>' or whitespace, so "<scripts>" and a bare "<script" at
    // the end of the text do not match.
    if (c == '<' && starts_with_folded(s, i + 1, "script") && i + 7 < s.size()) {
      std::size_t after = i + 7;
      const char next = s[after];
      if (next == '/' || next == '>' || skip_space(s, after) != after) return true;
    }
    if ((c == 'j' || c == 'J') && starts_with_folded(s, i, "javascript")) {
      const std::size_t after = skip_space(s, i + 10);
      if (after < s.size() && s[after] == ':') return true;
    }
    // The "on" must begin a word and have at least one letter after it: "onclick =" matches, while
    // "button=" and "on=" do not.
    if ((c == 'o' || c == 'O') && (i == 0 || !is_word(s[i - 1])) && i + 1 < s.size() && lower(s[i + 1]) == 'n') {
      std::size_t after = i + 2;
      while (after < s.size() && is_letter(s[after])) ++after;
      if (after == i + 2) continue;
      after = skip_space(s, after);
      if (after < s.size() && s[after] == '=') return true;
    }
  }
  return false;
}

bool has_markup_strings(const json::value& root) {
  // An explicit stack avoids deep recursion. It holds pointers into root, which has to stay
  // unchanged during the walk.
  std::vector<std::pair<const json::value*, std::size_t>> stack{{&root, 0}};
  while (!stack.empty()) {
    const auto [v, depth] = stack.back();
    stack.pop_back();
    if (depth > kMarkupCheckDepth) continue;
    if (v->is_string()) {
      if (looks_like_markup(v->as_string())) return true;
    } else if (v->is_array()) {
      for (const json::value& item : v->items()) stack.emplace_back(&item, depth + 1);
    } else if (v->is_object()) {
      for (const json::member& m : v->members()) stack.emplace_back(&m.value(), depth + 1);
    }
  }
  return false;
}

}  // namespace vellumtide::workspace
