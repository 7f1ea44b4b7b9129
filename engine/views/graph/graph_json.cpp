/*
 * Writes a built graph as a JSON document through a single document builder. Nodes are written
 * first, then links, then statistics, and the root object joins them. A node's id comes from its
 * position in g.nodes, and links form their ends from the same positions, so the two agree as long
 * as the node order is left alone.
 */
#include "engine/views/graph/graph_json.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/json/builder.h"

namespace vellumtide::graph {

namespace {

using field = std::pair<std::string_view, json::value>;

std::string node_id(std::uint32_t index) { return "node_" + std::to_string(index); }

// JSON numbers are doubles here, so counts stay exact up to 2^53.
json::value number(std::size_t n) { return json::value::number(static_cast<double>(n)); }

}  // namespace

json::document graph_document(const graph& g) {
  json::document_builder b;
  std::vector<json::value> nodes;
  nodes.reserve(g.nodes.size());
  std::vector<field> fields;
  for (std::size_t i = 0; i < g.nodes.size(); ++i) {
    const graph_node& n = g.nodes[i];
    fields.clear();
    fields.emplace_back("id", b.string(node_id(static_cast<std::uint32_t>(i))));
    fields.emplace_back("name", b.string(n.name));
    fields.emplace_back("type", b.string(type_name(n.type)));
    // Strings are copied so the reply does not hold on to the whole source document.
    if (n.has_value) fields.emplace_back("value", n.value.is_string() ? b.string(n.value.as_string()) : n.value);
    fields.emplace_back("path", b.string(n.path));
    fields.emplace_back("depth", number(n.depth));
    fields.emplace_back("childCount", number(n.child_count));
    nodes.push_back(b.object(fields));
  }
  std::vector<json::value> links;
  links.reserve(g.links.size());
  for (const graph_link& l : g.links) {
    // The key is read from the target node, so each link's target must index an existing entry of
    // g.nodes.
    const field members[] = {{"source", b.string(node_id(l.source))},
                             {"target", b.string(node_id(l.target))},
                             {"key", b.string(g.nodes[l.target].name)}};
    links.push_back(b.object(members));
  }
  // Types with no nodes have no entry, and the members follow the order in which the walk first
  // met each type.
  std::vector<field> counts;
  for (const auto& [type, count] : g.stats.type_counts) counts.emplace_back(type_name(type), number(count));
  const field stats[] = {{"totalNodes", number(g.stats.total_nodes)},
                         {"totalLinks", number(g.stats.total_links)},
                         {"typeCounts", b.object(counts)},
                         {"maxDepth", number(g.stats.max_depth)}};
  std::vector<field> top{{"nodes", b.array(nodes)}, {"links", b.array(links)}, {"stats", b.object(stats)}};
  // A complete graph leaves these three members out, so a reader should take a missing "truncated"
  // as false.
  if (g.truncated) {
    top.emplace_back("truncated", json::value::boolean(true));
    top.emplace_back("uncutNodes", number(g.uncut_nodes));
    top.emplace_back("wholeDepth", number(g.whole_depth));
  }
  const json::value root = b.object(top);
  return std::move(b).finish(root);
}

}  // namespace vellumtide::graph
