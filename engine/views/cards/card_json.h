#pragma once
// The node view's model as the CLI prints it and the bridge sends it:
// {"cards": [...], "edges": [...], "shownNodes", "totalNodes", "truncated"}. Keys, column
// names and table row keys come whole (for tooltips) and cut as drawn (`label`,
// `columnLabels`, `rowLabel`).

#include "engine/json/value.h"
#include "engine/views/cards/card_model.h"

namespace vellumtide::cards {

json::document diagram_document(const diagram& d);

}  // namespace vellumtide::cards
