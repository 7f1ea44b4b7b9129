#pragma once
// CSV to JSON. Lines split at line feeds (an optional carriage return before each); blank
// lines are dropped; fields split at commas outside double quotes, quotes removed, each field
// trimmed. The first line names the columns: one column gives an array of strings, several an
// array of objects. Every value is a string.
//
// The shape is fixed (an array of flat records), so the indented JSON text is written straight
// from the fields without building a document: this is the import's hot path.

#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "engine/workspace/convert/output_budget.h"

namespace vellumtide::workspace::convert {

// The indented JSON text; fails only when it would pass `max_bytes` (lowered only by tests).
result<std::string> csv_to_json_text(std::string_view content, std::size_t max_bytes = kMaxOutputBytes);

// One line's fields, quotes removed and trimmed. The views point into the line, or into
// `scratch` for fields that held quotes.
void split_csv_line(std::string_view line, std::vector<std::string_view>& fields, std::string& scratch);

}  // namespace vellumtide::workspace::convert
