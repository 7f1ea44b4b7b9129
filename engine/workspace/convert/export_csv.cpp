// CSV export: rows of objects or arrays under a header of every column, an object as one row,
// anything else as a "Value" column. Every present value is quoted; missing and null fields
// are empty.

#include "engine/workspace/convert/export.h"
#include "engine/workspace/convert/export_columns.h"
#include "engine/workspace/convert/export_writers.h"

namespace vellumtide::workspace::convert {
namespace {

// The text with each double quote doubled; the quotes around it are the caller's.
void put_doubled_quotes(std::string_view text, bounded_text& out) {
  std::size_t start = 0;
  for (std::size_t quote = text.find('"'); quote != std::string_view::npos; quote = text.find('"', start)) {
    out.put(text.substr(start, quote + 1 - start));
    out.put('"');
    start = quote + 1;
  }
  out.put(text.substr(start));
}

void put_quoted_field(std::string_view text, bounded_text& out) {
  out.put('"');
  put_doubled_quotes(text, out);
  out.put('"');
}

// A value's compact JSON as a field, written as it is made (it may be the whole document).
void put_quoted_json(const json::value& v, bounded_text& out) {
  out.put('"');
  write_json_pieces(v, json::layout::compact, [&out](std::string_view piece) { put_doubled_quotes(piece, out); });
  out.put('"');
}

void put_field(const json::value* v, bounded_text& out) {
  if (!v || v->is_null()) return;
  if (v->is_container()) return put_quoted_json(*v, out);
  bounded_text text;
  put_scalar_text(*v, text);
  put_quoted_field(text.text(), out);
}

void put_rows(const export_columns& columns, std::span<const json::value> rows, bounded_text& out) {
  for (std::size_t c = 0; c < columns.names().size(); ++c) {
    if (c) out.put(',');
    put_quoted_field(columns.names()[c], out);
  }
  std::vector<const json::value*> cells;
  for (const json::value& row : rows) {
    out.put('\n');
    columns.lay_out(row, cells);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c) out.put(',');
      put_field(cells[c], out);
    }
  }
}

}  // namespace

result<bool> write_csv_export(const export_input& in, bounded_text& out) {
  if (!in.value) return error{error_kind::invalid_input, std::string(kCsvExportFailure), std::nullopt};
  const json::value& v = *in.value;
  if (v.is_array() && v.size() > 0 && v.items()[0].is_container()) {
    export_columns columns;
    for (const json::value& row : v.items()) columns.add_row(row);
    put_rows(columns, v.items(), out);
  } else if (v.is_object()) {
    export_columns columns;
    columns.add_row(v);
    put_rows(columns, std::span<const json::value>(&v, 1), out);
  } else {
    out.put("\"Value\"\n");
    put_quoted_json(v, out);
  }
  return true;
}

}  // namespace vellumtide::workspace::convert
