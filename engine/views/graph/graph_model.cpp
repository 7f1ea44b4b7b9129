/*
 * Builds the flat node and link lists of the graph view from a JSON document. build_graph walks
 * the values with its own stack, giving each popped value the next node index and a link from its
 * parent. When the node budget stops it, graph_sizes walks the document again, without the budget,
 * to tell how much was left out.
 */
#include "engine/views/graph/graph_model.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/views/location/location.h"


namespace vellumtide::graph {

namespace {

// Gives no `root`: build_graph assigns that type itself to the entry without a parent.
node_type type_of(const json::value& v) {
  switch (v.type()) {
    case json::kind::object: return node_type::object;
    case json::kind::array: return node_type::array;
    case json::kind::string: return node_type::string;
    case json::kind::number: return node_type::number;
    case json::kind::boolean: return node_type::boolean;
    case json::kind::null: break;
  }
  return node_type::null;
}

std::string plain_member_path(const std::string& parent, std::string_view key) {
  std::string path = parent;
  views::location::append_plain_key(path, key);
  return path;
}

// A value waiting to become a node. It points into the document, which must stay alive and
// unchanged during the walk.
struct pending {
  const json::value* value;
  std::string name;
  std::string path;
  std::uint32_t depth;
  std::int64_t parent;  // node index, -1 for the document
};

}  // namespace

std::string_view type_name(node_type type) {
  static constexpr std::array<std::string_view, 7> kNames = {"root",   "object",  "array", "string",
                                                             "number", "boolean", "null"};
  return kNames[static_cast<std::size_t>(type)];
}

// Counts the values at each depth, then adds them up. For {"a":[1,2],"b":3} and limit 2 the depths
// hold 1, 2 and 2 values, so the result is 1, 3, 5.
std::vector<std::size_t> graph_sizes(const json::value& document, std::size_t depth_limit) {
  std::vector<std::size_t> sizes(depth_limit + 1, 0);
  std::vector<std::pair<const json::value*, std::size_t>> stack{{&document, 0}};
  while (!stack.empty()) {
    const auto [v, depth] = stack.back();
    stack.pop_back();
    ++sizes[depth];
    if (depth == depth_limit || !v->is_container()) continue;
    if (v->is_array()) {
      for (const json::value& item : v->items()) stack.emplace_back(&item, depth + 1);
    } else {
      for (const json::member& m : v->members()) stack.emplace_back(&m.value(), depth + 1);
    }
  }
  for (std::size_t d = 1; d < sizes.size(); ++d) sizes[d] += sizes[d - 1];
  return sizes;
}

graph build_graph(const json::value& document, std::size_t depth_limit, std::size_t max_nodes) {
  graph out;
  std::array<std::size_t, 7> counts{};
  std::vector<node_type> first_met;
  // Children are pushed in reverse so they pop in document order.
  std::vector<pending> stack;
  stack.push_back({&document, "root", std::string(views::location::kRoot), 0, -1});
  while (!stack.empty()) {
    // Checked while an entry is still waiting, so a document with exactly max_nodes nodes is not
    // marked truncated.
    if (out.nodes.size() >= max_nodes) {
      out.truncated = true;
      break;
    }
    pending next = std::move(stack.back());
    stack.pop_back();
    // Refers to the document, not to the stack, so it stays valid while children are pushed.
    const json::value& v = *next.value;
    const auto index = static_cast<std::uint32_t>(out.nodes.size());
    const node_type type = next.parent < 0 ? node_type::root : type_of(v);
    const bool container = v.is_container();
    if (next.parent >= 0) out.links.push_back({static_cast<std::uint32_t>(next.parent), index});
    if (counts[static_cast<std::size_t>(type)]++ == 0) first_met.push_back(type);
    out.stats.max_depth = std::max(out.stats.max_depth, next.depth);

    if (container && next.depth < depth_limit) {
      const std::uint32_t child_depth = next.depth + 1;
      if (v.is_array()) {
        const auto items = v.items();
        for (std::size_t i = items.size(); i-- > 0;) {
          std::string name;
          views::location::append_index(name, i);  // an element is named as its plain step
          stack.push_back({&items[i], name, next.path + name, child_depth, index});
        }
      } else {
        const auto members = v.members();
        for (std::size_t i = members.size(); i-- > 0;)
          stack.push_back({&members[i].value(), std::string(members[i].name()),
                           plain_member_path(next.path, members[i].name()), child_depth, index});
      }
    }
    // Comes after the children are pushed because it moves next.path, from which their paths are
    // made. The size is taken even at the depth limit, where no children were pushed.
    out.nodes.push_back({std::move(next.name), type, container ? json::value() : v, std::move(next.path), next.depth,
                         v.size(), !container});
  }
  if (out.truncated) {
    const std::vector<std::size_t> sizes = graph_sizes(document, depth_limit);
    out.uncut_nodes = sizes.back();
    // Sizes grow with depth, so the last one that fits is the deepest. Sizes 1, 3, 5 with a budget
    // of 4 give whole_depth 1. The full limit is not tried, as it has just overrun the budget.
    for (std::size_t d = 1; d < depth_limit; ++d)
      if (sizes[d] <= max_nodes) out.whole_depth = d;
  }
  out.stats.total_nodes = out.nodes.size();
  out.stats.total_links = out.links.size();
  for (const node_type type : first_met) out.stats.type_counts.emplace_back(type, counts[static_cast<std::size_t>(type)]);
  return out;
}

}  // namespace vellumtide::graph
