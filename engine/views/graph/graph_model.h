#pragma once
// The graph view's model: one node per value down to a depth limit, a link from every
// container to each child, and statistics of what was built. Nodes come in depth-first
// visiting order; a container at the limit keeps its child count but gets no child nodes.
// The walk is iterative, so the depth limit is the only bound on its work and memory.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/value.h"

namespace vellumtide::graph {

// The depth slider's range and starting point.
inline constexpr std::size_t kMinDepthLimit = 1;
inline constexpr std::size_t kMaxDepthLimit = 10;
inline constexpr std::size_t kDefaultDepthLimit = 5;
// Nodes the desktop view draws at most: a force layout of more freezes the window, so a
// document that is very wide near its root is drawn in part (the first nodes in visiting
// order, which stay connected) and says so.
inline constexpr std::size_t kMaxDrawnNodes = 50000;

enum class node_type : std::uint8_t { root, object, array, string, number, boolean, null };

std::string_view type_name(node_type type);

struct graph_node {
  std::string name;   // "root", the member key, or "[i]"
  node_type type;
  json::value value;  // the value itself for a primitive; unused for a container
  std::string path;   // plain-form location
  std::uint32_t depth;
  std::size_t child_count;
  bool has_value;     // primitives only (the document too, when it is one)
};

// A link from a container to a child, by node index; its key is the child's name.
struct graph_link {
  std::uint32_t source;
  std::uint32_t target;
};

struct graph_stats {
  std::size_t total_nodes = 0;
  std::size_t total_links = 0;
  std::vector<std::pair<node_type, std::size_t>> type_counts;  // in the order first met
  std::uint32_t max_depth = 0;
};

struct graph {
  std::vector<graph_node> nodes;  // node i has the id "node_i"
  std::vector<graph_link> links;
  graph_stats stats;
  bool truncated = false;  // the node budget stopped the walk
  // Set when truncated, so the view can say what is missing and what would show it all.
  std::size_t uncut_nodes = 0;  // nodes the depth limit alone would give
  std::size_t whole_depth = 0;  // the deepest limit whose graph fits the budget; 0 when none does
};

// Nodes refer to the values they were built from: keep the document alive while using them.
// `max_nodes` stops the walk once that many nodes exist (no bound by default).
// Nodes the graph of `document` has at each depth limit from 0 to `depth_limit` (index = limit).
std::vector<std::size_t> graph_sizes(const json::value& document, std::size_t depth_limit);

graph build_graph(const json::value& document, std::size_t depth_limit, std::size_t max_nodes = std::numeric_limits<std::size_t>::max());

}  // namespace vellumtide::graph
