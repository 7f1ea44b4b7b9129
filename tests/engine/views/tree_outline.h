#pragma once
// Rows of a tree as short lines, "path level flags", so expectations read like the view:
// flags are C (complex), E (expanded), T (truncated), M (matches the search), and
// "#n" the child count of a container. A more row reads "path level +n>b": n unlisted
// children of the container at path, b the batch it lists next.

#include <string>
#include <vector>

#include "engine/views/tree/tree_state.h"

inline std::string outline_line(const std::string& path, std::size_t level, bool complex, bool expanded,
                                bool truncated, bool matches, std::size_t child_count) {
  std::string out = path + " " + std::to_string(level) + " ";
  if (complex) out += "C#" + std::to_string(child_count);
  if (expanded) out += "E";
  if (truncated) out += "T";
  if (matches) out += "M";
  return out;
}

inline std::string more_line(const std::string& path, std::size_t level, std::size_t hidden, std::size_t batch) {
  return path + " " + std::to_string(level) + " +" + std::to_string(hidden) + ">" + std::to_string(batch);
}

inline std::vector<std::string> outline(vellumtide::views::tree::tree_state& tree) {
  using namespace vellumtide::views::tree;
  std::vector<std::string> out;
  const auto& rows = tree.rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const tree_row r = describe(rows, i);
    if (r.more > 0) {
      out.push_back(more_line(r.path, r.level, r.more, r.batch));
      continue;
    }
    out.push_back(outline_line(r.path, r.level, r.is_complex, r.is_expanded, r.truncated, r.matches_search,
                               r.child_count));
  }
  return out;
}
