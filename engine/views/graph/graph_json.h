#pragma once
// The graph as the CLI prints it and the bridge sends it:
// {"nodes": [{id, name, type, value?, path, depth, childCount}], "links": [{source, target, key}],
//  "stats": {totalNodes, totalLinks, typeCounts, maxDepth}}, and "truncated": true when a node
// budget stopped the walk.

#include "engine/json/value.h"
#include "engine/views/graph/graph_model.h"

namespace vellumtide::graph {

json::document graph_document(const graph& g);

}  // namespace vellumtide::graph
