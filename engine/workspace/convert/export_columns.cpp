/*
 * Gives each distinct row name a fixed column position, then uses those positions to place later
 * rows' values, so every row is added before any is laid out.
 */
#include "engine/workspace/convert/export_columns.h"

namespace vellumtide::workspace::convert {

void export_columns::add_row(const json::value& row) {
  const auto add = [&](std::string name) {
    // A repeated name keeps its first position: rows {a,b} then {b,c} give a=0, b=1, c=2.
    if (index_.try_emplace(name, names_.size()).second) names_.push_back(std::move(name));
  };
  for (std::size_t i = 0; i < row.items().size(); ++i) add(std::to_string(i));
  for (const json::member& m : row.members()) add(std::string(m.name()));
}

void export_columns::lay_out(const json::value& row, std::vector<const json::value*>& cells) const {
  // Clears what a reused vector held from the previous row; the new pointers point into `row`,
  // which must outlive them.
  cells.assign(names_.size(), nullptr);
  const auto items = row.items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (const auto found = index_.find(std::string_view(std::to_string(i))); found != index_.end()) {
      cells[found->second] = &items[i];
    }
  }
  for (const json::member& m : row.members()) {
    if (const auto found = index_.find(m.name()); found != index_.end()) cells[found->second] = &m.value();
  }
}

}  // namespace vellumtide::workspace::convert
