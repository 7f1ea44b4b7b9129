/*
 * Counts the values of a JSON tree in one walk and writes the totals as a document. compute_stats
 * keeps its own stack instead of recursing, so deep input does not use up the call stack, and
 * passes each value to visit, which updates the shared json_stats. The average and the complexity
 * label are worked out later from those totals, so they need a finished walk.
 */
#include "engine/views/stats/json_stats.h"

#include <algorithm>

#include "engine/json/builder.h"
#include "engine/text/utf.h"

namespace vellumtide::views::stats {
namespace {

void count_type(json_stats& s, std::string_view name) {
  // A linear scan over a handful of type names keeps them in the order first met, which a sorted
  // or hashed map would lose. The name is stored as a view, so its characters must outlive s.
  for (auto& entry : s.value_types) {
    if (entry.first == name) {
      ++entry.second;
      return;
    }
  }
  s.value_types.emplace_back(name, 1);
}

void visit(json_stats& s, const json::value& v, std::uint64_t depth) {
  s.max_depth = std::max(s.max_depth, depth);
  ++s.total_values;
  s.depth_sum += depth;
  count_type(s, json::kind_name(v.type()));
  switch (v.type()) {
    case json::kind::array: ++s.array_count; break;
    case json::kind::object:
      ++s.object_count;
      // Keys are counted from the object's size; visit is called for member values only, so a key
      // adds nothing to string_length or total_values.
      s.total_keys += v.size();
      break;
    case json::kind::string: s.string_length += text::utf16_length(v.as_string()); break;
    case json::kind::number: ++s.number_count; break;
    case json::kind::boolean: ++s.boolean_count; break;
    case json::kind::null: ++s.null_count; break;
  }
}

// JSON numbers are held as doubles here, which are exact for counts up to 2^53.
json::value count_value(std::uint64_t n) { return json::value::number(static_cast<double>(n)); }

}  // namespace

json_stats compute_stats(const json::value& root) {
  json_stats s;
  struct frame {
    const json::value* container;
    std::size_t next;
  };
  std::vector<frame> stack;
  visit(s, root, 0);
  if (root.is_container()) stack.push_back({&root, 0});
  while (!stack.empty()) {
    // This reference is invalid once push_back grows the stack, so the index is advanced before
    // the push and top is not used after it.
    frame& top = stack.back();
    const json::value& c = *top.container;
    if (top.next == c.size()) {
      stack.pop_back();
      continue;
    }
    const std::size_t i = top.next++;
    const json::value& child = c.is_array() ? c.items()[i] : c.members()[i].value();
    // The stack size is the child's depth. In {"a":[1,2]} the root has depth 0, the array 1 and
    // both numbers 2, so depth_sum is 5 over 4 values.
    visit(s, child, stack.size());
    // An empty container has been counted by visit and has nothing to walk.
    if (child.is_container() && child.size() > 0) stack.push_back({&child, 0});
  }
  return s;
}

std::string average_depth_text(const json_stats& s) {
  if (s.total_values == 0) return "0";
  // Hundredths, rounded half up, in integers so the figure is exact.
  // Depths are bounded by json::kMaxDepth, so the sum times 200 stays far inside 64 bits.
  const std::uint64_t hundredths = (s.depth_sum * 200 + s.total_values) / (2 * s.total_values);
  // With a depth sum of 2 over 3 values, (400 + 3) / 6 gives 67 hundredths, written "0.67". The
  // two digits are appended one by one so that 5 hundredths becomes "05".
  const auto whole = static_cast<std::uint64_t>(hundredths / 100);
  const auto part = static_cast<unsigned>(hundredths % 100);
  std::string out = std::to_string(whole);
  out.push_back('.');
  out.push_back(static_cast<char>('0' + part / 10));
  out.push_back(static_cast<char>('0' + part % 10));
  return out;
}

std::string_view structure_complexity(const json_stats& s) {
  // The higher limit must be tested first. Depth 5 is still "Medium" and depth 2 still "Low".
  if (s.max_depth > 5) return "High";
  if (s.max_depth > 2) return "Medium";
  return "Low";
}

json::document stats_document(const json_stats& s, bool for_display) {
  json::document_builder b;
  std::vector<std::pair<std::string_view, json::value>> types;
  for (const auto& [name, count] : s.value_types) types.emplace_back(name, count_value(count));
  std::vector<std::pair<std::string_view, json::value>> members = {
      {"totalKeys", count_value(s.total_keys)},
      {"totalValues", count_value(s.total_values)},
      {"maxDepth", count_value(s.max_depth)},
      {"valueTypes", b.object(types)},
      {"arrayCount", count_value(s.array_count)},
      {"objectCount", count_value(s.object_count)},
      {"stringLength", count_value(s.string_length)},
      {"numberCount", count_value(s.number_count)},
      {"booleanCount", count_value(s.boolean_count)},
      {"nullCount", count_value(s.null_count)},
      {"averageDepth", b.string(average_depth_text(s))},
  };
  if (for_display) {
    // Readers of the reply may not keep member order, so the walk order also travels as a list.
    std::vector<json::value> order;
    for (const auto& entry : s.value_types) order.push_back(b.string(entry.first));
    members.emplace_back("typeOrder", b.array(order));
    members.emplace_back("structureComplexity", b.string(structure_complexity(s)));
  }
  const json::value root = b.object(members);
  return std::move(b).finish(root);
}

}  // namespace vellumtide::views::stats
