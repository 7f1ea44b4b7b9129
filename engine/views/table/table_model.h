#pragma once
// The table view's projection: every container as a small table (record, member or element
// table), nested containers as cells that are open or closed, long strings clamped, big
// arrays cut. Open and show-all states are the view's, keyed by plain-form locations; the
// engine turns them and the document into what the view draws.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/json/value.h"

namespace vellumtide::views::table {

// Strings longer than this (UTF-16 units) are clamped.
inline constexpr std::size_t kClampLength = 48;
// Arrays longer than this, below depth 1, are cut (elements) or closed (records).
inline constexpr std::size_t kCutRows = 40;
// Record tables from this many rows are virtualised.
inline constexpr std::size_t kVirtualRows = 80;
// Open tables nested deeper than this below the requested one come without their rows; the
// view asks for them by their own location, so no request builds an unbounded nesting.
inline constexpr std::size_t kNestedTablesPerRequest = 32;

struct view_state {
  std::map<std::string, bool, std::less<>> open;  // explicit open (true) or closed (false)
  std::set<std::string, std::less<>> show_all;    // arrays whose rows are all shown
};

struct table_request {
  std::string at = "$";     // quoted-form location of the value (how the view asks again)
  std::string plain = "$";  // plain-form location (how the view keys its state)
  std::size_t depth = 0;
  view_state state;
  // For a virtualised record table: its rows [start, start + count); all rows without it.
  std::optional<std::pair<std::size_t, std::size_t>> window;
};

// The table of `v` as JSON; the document's own table (depth 0) carries the banner.
json::document table_document(const json::value& v, const table_request& request);

}  // namespace vellumtide::views::table
