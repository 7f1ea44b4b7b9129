#pragma once
// Rows of a tree as short lines, "path level flags", so expectations read like the view:
// flags are C (complex), E (expanded), T (truncated), M (matches the search), and
// "#n" the child count of a container.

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

inline std::vector<std::string> outline(vellumtide::views::tree::tree_state& tree) {
  using namespace vellumtide::views::tree;
  std::vector<std::string> out;
  const auto& rows = tree.rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const tree_row r = describe(rows, i);
    out.push_back(outline_line(r.path, r.level, r.is_complex, r.is_expanded, r.truncated, r.matches_search,
                               r.child_count));
  }
  return out;
}
