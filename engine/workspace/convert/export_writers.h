#pragma once
// The writers behind export_text, one source file each. Each gets the parsed value, or none
// with the raw text when the document is not valid JSON. They append through bounded_text,
// which stops a text that would grow past kMaxOutputBytes.

#include <string>
#include <string_view>

#include "engine/json/value.h"
#include "engine/json/write.h"
#include "engine/result.h"
#include "engine/workspace/convert/output_budget.h"

namespace vellumtide::workspace::convert {

struct export_input {
  const json::value* value;  // null when the text is not valid JSON
  std::string_view text;
};

void write_json_export(const export_input& in, bounded_text& out);
void write_xml_export(const export_input& in, bounded_text& out);
result<bool> write_csv_export(const export_input& in, bounded_text& out);
void write_yaml_export(const export_input& in, bounded_text& out);
void write_sql_export(const export_input& in, bounded_text& out);
void write_toml_export(const export_input& in, bounded_text& out);
void write_toon_export(const export_input& in, bounded_text& out);

// Text shared by several writers: numbers by the JSON number rule, true, false, null.
void put_scalar_text(const json::value& v, bounded_text& out);

// The value's compact JSON text, bounded.
void put_compact_json(const json::value& v, bounded_text& out);

// The value's JSON text handed to `put` in export-sized pieces.
void write_json_pieces(const json::value& v, json::layout form, const json::piece_sink& put);

}  // namespace vellumtide::workspace::convert
