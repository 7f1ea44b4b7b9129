#pragma once
// The graph as the CLI prints it and the bridge sends it:
// {"nodes": [{id, name, type, value?, path, depth, childCount}], "links": [{source, target, key}],
//  "stats": {totalNodes, totalLinks, typeCounts, maxDepth}}, and, when a node budget stopped
// the walk, "truncated": true with "uncutNodes" and "wholeDepth" (0 when no depth fits).

#include "engine/json/value.h"
#include "engine/views/graph/graph_model.h"

namespace vellumtide::graph {

json::document graph_document(const graph& g);

}  // namespace vellumtide::graph
