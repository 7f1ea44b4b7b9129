#pragma once
// JsonLocation: where a value sits in a document, as text. Two renderings:
// - quoted (the tree's row identity, expansion set, selection, breadcrumb and "Copy path"):
//   `$`, `[i]`, `.key` for identifier-like keys, `['key']` otherwise with each `'` written
//   `\'` and nothing else escaped;
// - plain (keys of the table, graph and node views): `$`, `[i]`, `.` and the key unchanged.
//   Not unique and never read back.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/value.h"

namespace vellumtide::views::location {

inline constexpr std::string_view kRoot = "$";

// True for keys matching ^[A-Za-z_][A-Za-z0-9_]*$.
bool is_identifier_key(std::string_view key);

void append_index(std::string& location, std::size_t index);
void append_quoted_key(std::string& location, std::string_view key);
void append_plain_key(std::string& location, std::string_view key);

std::string quoted_child(std::string_view parent, std::string_view key);
std::string indexed_child(std::string_view parent, std::size_t index);

// One step of a quoted-form location.
struct segment {
  bool is_index = false;
  std::size_t index = 0;
  std::string key;   // the key unescaped (members only)
  std::size_t end = 0;  // where the segment ends in the location text
};

// Splits a quoted-form location after its leading `$`. A bracket key ends at the first `']`
// that is not an escaped quote; keys that end in a backslash are read back by `resolve`,
// which checks the document's own keys. Nothing when the text is not a location.
std::optional<std::vector<segment>> split_quoted(std::string_view location);

// The value a quoted-form location names in `root`, or nullptr.
const json::value* resolve(const json::value& root, std::string_view location);

}  // namespace vellumtide::views::location
