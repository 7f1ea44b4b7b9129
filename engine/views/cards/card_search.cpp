/*
 * Marks the cards that contain a query, ignoring case: the query is trimmed and lower-cased once,
 * then sought in each card's path, keys, column names and primitive values until one matches.
 */
#include "engine/views/cards/card_search.h"

#include <string>

#include "engine/text/case_mapping.h"
#include "engine/text/utf.h"

namespace vellumtide::cards {

namespace {

bool contains(std::string_view text, std::string_view lowered_query) {
  return text::lower_case(text).find(lowered_query) != std::string::npos;
}

bool slot_matches(const slot& s, std::string_view q) {
  // Nested slots hold no text to search.
  return s.kind == slot_kind::primitive && contains(s.value.text, q);
}

}  // namespace

bool card_matches(const card& c, std::string_view q) {
  if (contains(c.path, q)) return true;
  for (const object_row& row : c.rows)
    if (contains(row.key, q) || slot_matches(row.content, q)) return true;
  for (const std::string& column : c.columns)
    if (contains(column, q)) return true;
  for (const table_row& row : c.table_rows) {
    if (contains(row.row_key, q)) return true;
    for (const slot& cell : row.cells)
      if (slot_matches(cell, q)) return true;
  }
  return false;
}

void highlight(diagram& d, std::string_view query) {
  const std::string q = text::lower_case(text::trim_js_whitespace(query));
  // An empty query would be found in any text, so it clears the marks instead.
  for (card& c : d.cards) c.highlighted = !q.empty() && card_matches(c, q);
}

}  // namespace vellumtide::cards
