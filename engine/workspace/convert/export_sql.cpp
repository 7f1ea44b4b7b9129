// SQL export: a CREATE TABLE for export_table and one INSERT per row. Values are single-quoted
// text with every quote doubled (numbers, booleans and compact JSON included), or NULL; column
// names are double-quoted with every double quote doubled.

#include <cmath>

#include "engine/workspace/convert/export_columns.h"
#include "engine/workspace/convert/export_writers.h"

namespace vellumtide::workspace::convert {
namespace {

constexpr std::string_view kCreate = "CREATE TABLE IF NOT EXISTS export_table (\n";

// The text with each `quote` doubled, without the quotes around it.
void put_doubled_within(std::string_view text, char quote, bounded_text& out) {
  std::size_t start = 0;
  for (std::size_t at = text.find(quote); at != std::string_view::npos; at = text.find(quote, start)) {
    out.put(text.substr(start, at + 1 - start));
    out.put(quote);
    start = at + 1;
  }
  out.put(text.substr(start));
}

void put_doubled(std::string_view text, char quote, bounded_text& out) {
  out.put(quote);
  put_doubled_within(text, quote, out);
  out.put(quote);
}

void put_sql_value(const json::value* v, bounded_text& out) {
  if (!v || v->is_null()) return out.put("NULL");
  if (v->is_container()) {
    // Written as it is made: it may be the whole document.
    out.put('\'');
    write_json_pieces(*v, json::layout::compact, [&out](std::string_view piece) { put_doubled_within(piece, '\'', out); });
    return out.put('\'');
  }
  bounded_text text;
  put_scalar_text(*v, text);
  put_doubled(text.text(), '\'', out);
}

std::string_view column_type(const json::value* v) {
  if (!v) return "TEXT";
  switch (v->type()) {
    case json::kind::number: {
      const double d = v->as_number();
      return std::isfinite(d) && std::trunc(d) == d ? "INTEGER" : "REAL";
    }
    case json::kind::boolean: return "BOOLEAN";
    default: return "TEXT";
  }
}

constexpr std::string_view kSingleColumn = "  value TEXT\n);";
constexpr std::string_view kInsertValue = "\nINSERT INTO export_table (value) VALUES (";

void put_single_column(std::span<const json::value> values, bounded_text& out) {
  out.put(kCreate);
  out.put(kSingleColumn);
  if (!values.empty()) out.put('\n');
  for (const json::value& v : values) {
    out.put(kInsertValue);
    put_sql_value(&v, out);
    out.put(");");
  }
}

void put_rows(const export_columns& columns, const std::vector<const json::value*>& rows, bounded_text& out) {
  std::vector<const json::value*> cells;
  columns.lay_out(*rows.front(), cells);
  out.put(kCreate);
  bounded_text names;
  for (std::size_t c = 0; c < columns.names().size(); ++c) {
    if (c) {
      out.put(",\n");
      names.put(", ");
    }
    out.put("  ");
    put_doubled(columns.names()[c], '"', out);
    out.put(' ');
    out.put(column_type(cells[c]));
    put_doubled(columns.names()[c], '"', names);
  }
  out.put("\n);\n");
  for (const json::value* row : rows) {
    columns.lay_out(*row, cells);
    out.put("\nINSERT INTO export_table (");
    out.put(names.text());
    out.put(") VALUES (");
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c) out.put(", ");
      put_sql_value(cells[c], out);
    }
    out.put(");");
  }
}

}  // namespace

void write_sql_export(const export_input& in, bounded_text& out) {
  if (!in.value) {
    // The one-column table with the whole text as one string, written straight from it.
    out.put(kCreate);
    out.put(kSingleColumn);
    out.put('\n');
    out.put(kInsertValue);
    put_doubled(in.text, '\'', out);
    return out.put(");");
  }
  const json::value& v = *in.value;
  std::vector<const json::value*> rows;
  if (v.is_array()) {
    for (const json::value& item : v.items()) {
      if (item.is_container()) rows.push_back(&item);
    }
    if (rows.empty()) return put_single_column(v.items(), out);
  } else if (v.is_object()) {
    rows.push_back(&v);
  } else {
    return put_single_column(std::span<const json::value>(&v, 1), out);
  }
  export_columns columns;
  for (const json::value* row : rows) columns.add_row(*row);
  put_rows(columns, rows, out);
}

}  // namespace vellumtide::workspace::convert
