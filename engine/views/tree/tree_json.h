#pragma once
// The tree as JSON documents, for the command line and the bridge alike.

#include <cstddef>
#include <string_view>

#include "engine/json/value.h"
#include "engine/views/tree/tree_state.h"

namespace vellumtide::views::tree {

// {"rows": [TreeRow without value…], "nodeCount": N, "depth": D}
json::document tree_document(tree_state& tree);

// What the view draws for rows [start, start + count) and the selected location:
// {"rows": [TreeRow without value, plus "type" and, for primitives, "text"], "start",
//  "rowCount", "nodeCount", "depth", "depthCap", "hasResults", "selectedRow" (or null),
//  "selectedType" ("undefined" with no rows), "breadcrumb": [{"label", "target"}]}
json::document tree_window_document(tree_state& tree, std::size_t start, std::size_t count,
                                    std::string_view selected);

}  // namespace vellumtide::views::tree
