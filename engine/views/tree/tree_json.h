#pragma once
// The tree as JSON documents, for the command line and the bridge alike.

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/json/value.h"
#include "engine/views/tree/tree_state.h"

namespace vellumtide::views::tree {

// A more row, in place of a run of unlisted children: {"id", "kind": "more", "path" (of the
// container), "level", "moreCount", "batch" (the one it lists next)}.

// {"rows": [TreeRow without value, or more row…], "nodeCount", "depth"}, with a search
// "matchCount", and after a step to a match "step" as match_document writes it.
json::document tree_document(tree_state& tree, const std::optional<match_answer>& step = std::nullopt);

// {"match", "shown", "ordinal", "matchCount"}, or null when there is no match.
json::document match_document(const std::optional<match_answer>& step);

// What the view draws for rows [start, start + count) and the selected location:
// {"rows": [TreeRow without value, plus "type" and, for primitives, "text"], "start",
//  "rowCount", "nodeCount", "depth", "depthCap", "hasResults", "matchCount", "selectedRow" (or null),
//  "selectedType" ("undefined" with no rows), "breadcrumb": [{"label", "target"}]}
json::document tree_window_document(tree_state& tree, std::size_t start, std::size_t count,
                                    std::string_view selected);

}  // namespace vellumtide::views::tree
