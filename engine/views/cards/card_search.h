#pragma once
// The node view's search: a card matches when its path, a row key, a column name, a table
// row key or a shown primitive text (quoted and cut as drawn) contains the query, trimmed and
// compared in lower case. A blank query matches nothing.

#include <string_view>

#include "engine/views/cards/card_model.h"

namespace vellumtide::cards {

bool card_matches(const card& c, std::string_view lowered_query);

// Sets every card's `highlighted` flag for `query`.
void highlight(diagram& d, std::string_view query);

}  // namespace vellumtide::cards
