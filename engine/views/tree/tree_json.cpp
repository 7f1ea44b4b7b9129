/*
 * Renders the tree as JSON documents: the complete row list, a single match step, or a window of
 * rows with what the view needs around them. Each document grows bottom-up in one
 * document_builder, from row objects to arrays to the root, and finish consumes the builder with
 * that root. The tree is taken as non-const because its rows and match count are worked out on
 * demand. Nothing here changes the expansion or the search.
 */
#include "engine/views/tree/tree_json.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/json/builder.h"
#include "engine/views/tree/row_texts.h"
#include "engine/views/tree/value_text.h"

namespace vellumtide::views::tree {
namespace {

using json_member = std::pair<std::string_view, json::value>;

// Counts become doubles, so they are exact up to 2^53.
json::value count_value(std::size_t n) { return json::value::number(static_cast<double>(n)); }

json::value row_value(json::document_builder& b, std::span<const flat_row> rows, std::size_t i, bool for_display) {
  const tree_row r = describe(rows, i);
  if (r.more > 0) {
    // The container's own row has the bare path as its id, so the more row adds its batch: path $
    // with batch 2 gives "$ more 2".
    const std::string id = r.path + " more " + std::to_string(r.batch);
    const json_member more[] = {
        {"id", b.string(id)},           {"kind", b.string("more")},
        {"path", b.string(r.path)},     {"level", count_value(r.level)},
        {"moreCount", count_value(r.more)}, {"batch", count_value(r.batch)},
    };
    return b.object(more);
  }
  std::vector<json_member> members{
      {"id", b.string(r.path)},
      {"keyName", b.string(r.key_name)},
      {"path", b.string(r.path)},
      {"level", count_value(r.level)},
      {"isComplex", json::value::boolean(r.is_complex)},
      {"isExpanded", json::value::boolean(r.is_expanded)},
      {"childCount", count_value(r.child_count)},
      {"truncated", json::value::boolean(r.truncated)},
      {"matchesSearch", json::value::boolean(r.matches_search)},
  };
  if (for_display) {
    members.emplace_back("type", b.string(json::kind_name(r.value->type())));
    if (!r.is_complex) members.emplace_back("text", b.string(primitive_text(*r.value)));
  }
  return b.object(members);
}

json::value match_value(json::document_builder& b, const match_answer& step) {
  const json_member members[] = {
      {"match", b.string(step.match)},
      {"shown", b.string(step.shown)},
      {"ordinal", count_value(step.ordinal)},
      {"matchCount", count_value(step.count)},
  };
  return b.object(members);
}

}  // namespace

json::document tree_document(tree_state& tree, const std::optional<match_answer>& step) {
  json::document_builder b;
  const auto& rows = tree.rows();
  std::vector<json::value> items;
  items.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) items.push_back(row_value(b, rows, i, false));
  std::vector<json_member> members{
      {"rows", b.array(items)},
      {"nodeCount", count_value(tree.node_count())},
      {"depth", count_value(tree.depth())},
  };
  // matchCount is left out without a search, whereas the window document writes it as 0.
  if (tree.searching()) members.emplace_back("matchCount", count_value(tree.match_count()));
  if (step) members.emplace_back("step", match_value(b, *step));
  const json::value root = b.object(members);
  return std::move(b).finish(root);
}

json::document match_document(const std::optional<match_answer>& step) {
  json::document_builder b;
  const json::value root = step ? match_value(b, *step) : json::value();
  return std::move(b).finish(root);
}

json::document tree_window_document(tree_state& tree, std::size_t start, std::size_t count,
                                    std::string_view selected) {
  json::document_builder b;
  const auto selected_row = tree.row_of(selected);
  const auto& rows = tree.rows();
  const std::size_t first = std::min(start, rows.size());
  // The count is cut to what is left before it is added, so a huge count cannot wrap around. With
  // 100 rows, start 95 and count 10 give rows 95 to 99; start 200 gives an empty window, with
  // start reported as 100.
  const std::size_t last = std::min(rows.size(), first + std::min(count, rows.size() - first));
  std::vector<json::value> items;
  for (std::size_t i = first; i < last; ++i) items.push_back(row_value(b, rows, i, true));
  // The selected row decides the type; the first row stands in when the selection has no visible
  // row, and "undefined" remains when there are no rows.
  std::string_view selected_type = "undefined";
  if (selected_row) {
    selected_type = json::kind_name(rows[*selected_row].value->type());
  } else if (!rows.empty()) {
    selected_type = json::kind_name(rows.front().value->type());
  }
  std::vector<json::value> crumbs;
  // The crumbs come from the text alone, so a well-formed location that has no row still gets its
  // full trail.
  for (const crumb& c : breadcrumb(selected)) {
    const json_member parts[] = {{"label", b.string(c.label)}, {"target", b.string(c.target)}};
    crumbs.push_back(b.object(parts));
  }
  const json_member members[] = {
      {"rows", b.array(items)},
      {"start", count_value(first)},
      {"rowCount", count_value(rows.size())},
      {"nodeCount", count_value(tree.node_count())},
      {"depth", count_value(tree.depth())},
      {"depthCap", count_value(tree.caps().depth_cap)},
      {"hasResults", json::value::boolean(!rows.empty())},
      {"matchCount", count_value(tree.match_count())},
      {"selectedRow", selected_row ? count_value(*selected_row) : json::value()},
      {"selectedType", b.string(selected_type)},
      {"breadcrumb", b.array(crumbs)},
  };
  const json::value root = b.object(members);
  return std::move(b).finish(root);
}

}  // namespace vellumtide::views::tree
