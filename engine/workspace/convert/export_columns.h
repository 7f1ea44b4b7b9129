#pragma once
// The columns of a tabular export (CSV, SQL): the member names of the rows in order of first
// appearance, an array row's members being its indices "0", "1", …; and a row's values laid
// out by column.

#include <string>
#include <string_view>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/json/value.h"

namespace vellumtide::workspace::convert {

class export_columns {
 public:
  // Adds the names of one row (an object or array); other values add none.
  void add_row(const json::value& row);

  const std::vector<std::string>& names() const { return names_; }

  // The row's value for each column, null where it has none.
  void lay_out(const json::value& row, std::vector<const json::value*>& cells) const;

 private:
  std::vector<std::string> names_;
  struct name_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, std::size_t, name_hash, std::equal_to<>> index_;
};

}  // namespace vellumtide::workspace::convert
