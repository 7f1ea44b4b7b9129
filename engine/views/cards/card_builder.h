#pragma once
// Building the node view's cards, depth first from the document: each card is created,
// then its nested rows' containers in row order, each subtree complete before the next, so
// the 250-card cap cuts the later branches. Iterative, so no document shape can exhaust the
// stack; the work is bounded by the cap and the per-card limits, except for the key union of
// a table, which reads every row's names.

#include <cstddef>

#include "engine/json/value.h"
#include "engine/views/cards/card_model.h"

namespace vellumtide::cards {

// The cards and edges; `total_nodes` is left at 0 (see count_cards).
diagram build_cards(const json::value& document);

// Cards the uncut diagram would have, counted in one pass without building any.
std::size_t count_cards(const json::value& document);

// The whole model: cards, edges, the uncut count and whether the diagram is partial.
diagram build_diagram(const json::value& document);

// A record array, or an object other than the document with at least two members that
// are all objects.
bool is_table_like(const json::value& v, bool is_document);

}  // namespace vellumtide::cards
