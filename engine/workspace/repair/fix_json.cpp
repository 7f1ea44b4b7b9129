/*
 * Repairs JSON text in stages and returns it indented once a stage yields something that parses.
 * The text rules run first, then missing closers, outer brackets and apostrophe escapes are
 * handled on the same working copy. If that copy still fails, repair_syntax tries it, and after
 * that the trimmed input. When all of this fails, the edited copy comes back with success unset
 * and the notes gathered so far.
 */
#include "engine/workspace/repair/fix_json.h"

#include <optional>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/text/utf.h"
#include "engine/workspace/repair/repair_syntax.h"
#include "engine/workspace/repair/text_rules.h"

namespace vellumtide::workspace {
namespace {

// The result is written anew from the parsed tree, so the input's own spacing and line breaks are
// not kept.
std::optional<std::string> indented_if_valid(std::string_view text) {
  auto parsed = json::parse(text);
  if (!parsed) return std::nullopt;
  return json::write(parsed->root(), json::layout::indented);
}

// Appends the closers that the whole text lacks: braces first, then brackets.
void append_missing_closers(std::string& text, std::vector<std::string>& changes) {
  // Signed counters let surplus closers go below zero, in which case nothing is added; "[[1"
  // counts 2 and becomes "[[1]]".
  std::ptrdiff_t braces = 0, brackets = 0;
  for (const char c : text) {
    braces += c == '{' ? 1 : c == '}' ? -1 : 0;
    brackets += c == '[' ? 1 : c == ']' ? -1 : 0;
  }
  if (braces > 0) {
    text.append(static_cast<std::size_t>(braces), '}');
    changes.push_back("Added " + std::to_string(braces) + " missing closing brace(s)");
  }
  if (brackets > 0) {
    text.append(static_cast<std::size_t>(brackets), ']');
    changes.push_back("Added " + std::to_string(brackets) + " missing closing bracket(s)");
  }
}

// Content without an outer bracket gets one. Whitespace that comment removal left at the
// start goes first, so "/* c */ [1, 2]" is not wrapped into a second array.
void wrap_bare_content(std::string& text, std::vector<std::string>& changes) {
  const std::string_view trimmed = text::trim_js_whitespace(text);
  // The trimmed view points into text, so its distance from the start is worked out before the
  // erase, and the view must not be used afterwards.
  text.erase(0, trimmed.empty() ? text.size() : static_cast<std::size_t>(trimmed.data() - text.data()));
  if (text.starts_with('{') || text.starts_with('[')) return;
  // The colon is tested before the comma because "a: 1, b: 2" holds both and has to become an
  // object. Text with neither is left as it is.
  if (text.find(':') != std::string::npos) {
    text = '{' + text + '}';
    changes.push_back("Wrapped content in object braces");
  } else if (text.find(',') != std::string::npos) {
    text = '[' + text + ']';
    changes.push_back("Wrapped content in array brackets");
  }
}

// \' is no JSON escape: it becomes a plain apostrophe. Inside string literals only a real
// escape counts, so the escaped backslash in "\\'" stays.
void unescape_apostrophes(std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      if (text[i + 1] == '\'') {
        out += '\'';
        ++i;
        continue;
      }
      // Copying both characters of an escape keeps an escaped quote from toggling in_string, and
      // keeps the second backslash of a pair from being read as the start of another escape.
      if (in_string) {
        out += c;
        out += text[++i];
        continue;
      }
    }
    if (c == '"') in_string = !in_string;
    out += c;
  }
  text = std::move(out);
}

}  // namespace

repair_result fix_json(std::string_view input) {
  const std::string_view source = text::trim_js_whitespace(input);
  if (source.empty()) return {};
  if (auto valid = indented_if_valid(source)) return {std::move(*valid), true, {"JSON is already valid"}};

  std::string text(source);
  std::vector<std::string> changes;
  for (const text_rule& rule : text_rules()) {
    // Each rule works on the text left by the ones before it, so their order matters; only rules
    // that report a change add a note.
    if (rule.apply(text)) changes.emplace_back(rule.note);
  }
  append_missing_closers(text, changes);
  wrap_bare_content(text, changes);
  unescape_apostrophes(text);

  if (auto valid = indented_if_valid(text)) {
    changes.emplace_back("JSON successfully fixed and formatted!");
    return {std::move(*valid), true, std::move(changes)};
  }
  if (auto repaired = repair_syntax(text)) {
    if (auto valid = indented_if_valid(*repaired)) {
      changes.emplace_back("Repaired remaining syntax with the local engine");
      return {std::move(*valid), true, std::move(changes)};
    }
  }
  // A second attempt starts from the untouched source, in case the edits above made the text
  // harder to repair. Its result contains none of those edits, so their notes are dropped.
  if (auto repaired = repair_syntax(source)) {
    if (auto valid = indented_if_valid(*repaired)) return {std::move(*valid), true, {"Repaired JSON with the local engine"}};
  }
  if (changes.empty()) {
    changes.emplace_back("Could not fix automatically");
  } else {
    changes.emplace_back("Some fixes applied but JSON is still invalid");
  }
  // This is the text after the simple edits; output of repair_syntax that did not parse is
  // discarded.
  return {std::move(text), false, std::move(changes)};
}

}  // namespace vellumtide::workspace
