/*
 * Writes and reads the text paths that name a value inside a JSON document. The append functions
 * add one step to a path, and the child functions do the same on a copy of the parent. Reading
 * goes through read_segment, which parses one step and reports where it ends; split_quoted repeats
 * it over the text alone, while resolve walks the document alongside and falls back on the
 * members' written keys. The writing rules in append_quoted_key and the reading rules in
 * read_segment must change together.
 */
#include "engine/views/location/location.h"

#include <charconv>

namespace vellumtide::views::location {
namespace {

bool is_identifier_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool is_identifier_part(char c) { return is_identifier_start(c) || (c >= '0' && c <= '9'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Where a segment may end: the end of the text or the start of the next segment.
bool at_boundary(std::string_view text, std::size_t pos) {
  return pos == text.size() || text[pos] == '.' || text[pos] == '[';
}

// Reads one segment at `pos`; nothing when the text there is not one.
std::optional<segment> read_segment(std::string_view text, std::size_t pos) {
  // text[pos] is read unchecked, so pos must be below text.size(); the loops of both callers
  // ensure that.
  segment out;
  if (text[pos] == '.') {
    std::size_t end = pos + 1;
    if (end == text.size() || !is_identifier_start(text[end])) return std::nullopt;
    while (end < text.size() && is_identifier_part(text[end])) ++end;
    out.key = std::string(text.substr(pos + 1, end - pos - 1));
    out.end = end;
    return out;
  }
  if (text.substr(pos).starts_with("['")) {
    std::size_t i = pos + 2;
    while (i < text.size()) {
      // A \' is an escaped quote unless ] and a boundary follow; then the backslash belongs to the
      // key and the quote closes it. So ['a\'] gives the key a\, while in ['a\']'] the ] is
      // followed by a quote, which is no boundary, and the key is a'].
      if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\'' && !(i + 2 < text.size() && text[i + 2] == ']' && at_boundary(text, i + 3))) {
        out.key.push_back('\'');
        i += 2;
      } else if (text[i] == '\'' && i + 1 < text.size() && text[i + 1] == ']') {
        out.end = i + 2;
        return out;
      } else {
        out.key.push_back(text[i++]);
      }
    }
    return std::nullopt;
  }
  if (text[pos] == '[') {
    std::size_t end = pos + 1;
    while (end < text.size() && is_digit(text[end])) ++end;
    if (end == pos + 1 || end == text.size() || text[end] != ']') return std::nullopt;
    const auto [ptr, ec] = std::from_chars(text.data() + pos + 1, text.data() + end, out.index);
    // An index too large for size_t is rejected here instead of wrapping.
    if (ec != std::errc{}) return std::nullopt;
    out.is_index = true;
    out.end = end + 1;
    return out;
  }
  return std::nullopt;
}

}  // namespace

bool is_identifier_key(std::string_view key) {
  if (key.empty() || !is_identifier_start(key[0])) return false;
  for (const char c : key) {
    if (!is_identifier_part(c)) return false;
  }
  return true;
}

void append_index(std::string& location, std::size_t index) {
  // The largest 64-bit index has 20 digits, so to_chars cannot run out of room.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  location.push_back('[');
  location.append(digits, end);
  location.push_back(']');
}

void append_quoted_key(std::string& location, std::string_view key) {
  if (is_identifier_key(key)) {
    location.push_back('.');
    location.append(key);
    return;
  }
  location.append("['");
  for (const char c : key) {
    // Backslashes are left as they are, so one at the end of a key looks like the start of an
    // escaped quote.
    if (c == '\'') location.push_back('\\');
    location.push_back(c);
  }
  location.append("']");
}

void append_plain_key(std::string& location, std::string_view key) {
  location.push_back('.');
  location.append(key);
}

std::string quoted_child(std::string_view parent, std::string_view key) {
  std::string out(parent);
  append_quoted_key(out, key);
  return out;
}

std::string indexed_child(std::string_view parent, std::size_t index) {
  std::string out(parent);
  append_index(out, index);
  return out;
}

std::optional<std::vector<segment>> split_quoted(std::string_view location) {
  if (!location.starts_with(kRoot)) return std::nullopt;
  std::vector<segment> out;
  std::size_t pos = kRoot.size();
  while (pos < location.size()) {
    auto next = read_segment(location, pos);
    if (!next) return std::nullopt;
    pos = next->end;
    out.push_back(std::move(*next));
  }
  return out;
}

const json::value* resolve(const json::value& root, std::string_view location) {
  if (!location.starts_with(kRoot)) return nullptr;
  const json::value* at = &root;
  std::size_t pos = kRoot.size();
  std::string written;
  while (pos < location.size()) {
    const auto next = read_segment(location, pos);
    if (next && next->is_index) {
      if (!at->is_array() || next->index >= at->size()) return nullptr;
      at = &at->items()[next->index];
      pos = next->end;
      continue;
    }
    if (!at->is_object()) return nullptr;
    const json::value* found = next ? at->find(next->key) : nullptr;
    if (found != nullptr) {
      at = found;
      pos = next->end;
      continue;
    }
    // A key whose written form is ambiguous: match the document's keys as they are written.
    const std::string_view rest = location.substr(pos);
    // The member a'].b is written ['a\'].b'], which read_segment cuts short as the key a\.
    // Comparing whole written keys finds the member and moves pos past all of it.
    for (const auto& m : at->members()) {
      written.clear();
      append_quoted_key(written, m.name());
      // The boundary check keeps a member a from matching the start of .ab.
      if (rest.starts_with(written) && at_boundary(location, pos + written.size())) {
        found = &m.value();
        pos += written.size();
        break;
      }
    }
    if (found == nullptr) return nullptr;
    at = found;
  }
  return at;
}

}  // namespace vellumtide::views::location
