/*
 * Projects a JSON value into nested tables for display, within the limits set by the request. run
 * starts build_table, which picks one of four shapes: a single primitive, records with shared
 * columns, object members or array elements. Their rows call cell, and cell calls build_table
 * again for an open container, so the recursion alternates between the two. Two paths travel
 * along: at names the value for a later request, and plain is the key into the saved open and
 * show-all state. Both must be extended together at each step down.
 */
#include "engine/views/table/table_model.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/json/builder.h"
#include "engine/text/utf.h"
#include "engine/views/location/location.h"
#include "engine/views/tree/value_text.h"

namespace vellumtide::views::table {
namespace {

using json_member = std::pair<std::string_view, json::value>;

json::value count_value(std::size_t n) { return json::value::number(static_cast<double>(n)); }

// An empty array is not a record array, so it is shown as an elements table with no rows. One
// element that is not an object is enough to refuse the records shape.
bool is_record_array(const json::value& v) {
  if (!v.is_array() || v.size() == 0) return false;
  return std::all_of(v.items().begin(), v.items().end(), [](const json::value& e) { return e.is_object(); });
}

std::vector<std::string_view> key_union(const json::value& records) {
  std::vector<std::string_view> keys;
  std::unordered_set<std::string_view> seen;
  for (const json::value& e : records.items()) {
    for (const json::member& m : e.members()) {
      // insert reports whether the key is new, so columns keep the order of first appearance:
      // [{"a":1},{"b":2,"a":3}] gives a, b. The keys are views and are good only while the records
      // live.
      if (seen.insert(m.name()).second) keys.push_back(m.name());
    }
  }
  return keys;
}

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (const auto part : parts) out.append(part);
  return out;
}

std::string plural(std::size_t n, std::string_view one, std::string_view many) {
  // The temporary from to_string lives until the full expression ends, so the view of it is still
  // valid inside joined. Zero takes the plural: "0 rows".
  return joined({std::to_string(n), " ", n == 1 ? one : many});
}

// Serves one request: run finishes b_, so a second call on the same object is not possible. It
// holds the request by reference, which must outlive it.
class builder {
 public:
  builder(const table_request& r) : request_(r) {}

  json::document run(const json::value& v) {
    json::value table = build_table(v, request_.at, request_.plain, request_.depth, request_.window);
    // Only the outermost table carries a banner. The table is already built at this point, so its
    // members are copied into a new object behind the banner.
    if (request_.depth == 0) {
      std::vector<json_member> with_banner;
      with_banner.emplace_back("banner", b_.string(banner(v)));
      for (const json::member& m : table.members()) with_banner.emplace_back(m.name(), m.value());
      table = b_.object(with_banner);
    }
    return std::move(b_).finish(table);
  }

 private:
  std::string banner(const json::value& v) {
    if (!is_record_array(v)) {
      return "Table view is a readability projection of nested JSON. Long strings are clamped to 48 characters "
             "(2 lines); hover, click, or focus a truncated cell for the full value. Text view has the full document.";
    }
    // The figure 48 is written out in both texts and does not follow kClampLength, so a change to
    // that constant needs a change here too.
    return joined({"Readability view — ", plural(key_union(v).size(), "column", "columns"),
                   " are the union of keys across ", plural(v.size(), "row", "rows"),
                   ". Missing keys show as —. Strings longer than 48 characters are clamped; hover, click, or focus a "
                   "truncated cell or use Text view for the full value."});
  }

  bool explicit_open(std::string_view plain) const {
    // True only for a saved "open" entry. A missing entry counts as not opened here, whereas cell
    // falls back to a default by depth.
    const auto it = request_.state.open.find(plain);
    return it != request_.state.open.end() && it->second;
  }
  bool shows_all(std::string_view plain) const { return request_.state.show_all.contains(plain); }

  json::value primitive_cell(const json::value& v) {
    std::vector<json_member> members{{"kind", b_.string("primitive")},
                                     {"type", b_.string(json::kind_name(v.type()))},
                                     {"text", b_.string(tree::primitive_text(v))}};
    if (v.is_string()) {
      const std::size_t length = text::utf16_length(v.as_string());
      members.emplace_back("length", count_value(length));
      // A string of exactly kClampLength UTF-16 units is not clamped.
      members.emplace_back("clamped", json::value::boolean(length > kClampLength));
    }
    return b_.object(members);
  }

  json::value cell(const json::value& v, const std::string& at, const std::string& plain, std::size_t depth) {
    if (!v.is_container()) return primitive_cell(v);
    const auto state = request_.state.open.find(plain);
    // A saved choice wins, even when it is "closed". Otherwise cells in tables at depth 0 and 1
    // start open and deeper ones start closed. A cell has the depth of the table it sits in, not
    // of the one it contains.
    const bool open = state != request_.state.open.end() ? state->second : depth <= 1;
    std::vector<json_member> members{
        {"kind", b_.string("container")},   {"isArray", json::value::boolean(v.is_array())},
        {"childCount", count_value(v.size())}, {"location", b_.string(plain)},
        {"at", b_.string(at)},               {"depth", count_value(depth)},
        {"open", json::value::boolean(open)},
    };
    // Bounds how many levels one request builds, counted from the depth it asked for. Past the
    // bound the cell still says it is open but has no table; its location, at and depth identify
    // the table to ask for.
    if (open && depth + 1 < request_.depth + kNestedTablesPerRequest) {
      // The window belongs to the requested table alone, so a nested table gets none.
      members.emplace_back("table", build_table(v, at, plain, depth + 1, std::nullopt));
    }
    return b_.object(members);
  }

  json::value row(std::string_view key, std::vector<json::value> cells) {
    const json_member members[] = {{"key", b_.string(key)}, {"cells", b_.array(cells)}};
    return b_.object(members);
  }

  json::value build_table(const json::value& v, const std::string& at, const std::string& plain, std::size_t depth,
                          std::optional<std::pair<std::size_t, std::size_t>> window) {
    std::vector<json_member> head{{"location", b_.string(plain)}, {"at", b_.string(at)}, {"depth", count_value(depth)}};
    // Reached only when the requested value itself is a primitive, since cell handles nested ones
    // before coming here.
    if (!v.is_container()) {
      head.emplace(head.begin(), "kind", b_.string("primitive"));
      head.emplace_back("cell", primitive_cell(v));
      return b_.object(head);
    }
    // Must come before the elements fallback, which would accept record arrays as well.
    if (is_record_array(v)) return records(v, at, plain, depth, window, std::move(head));
    if (v.is_object()) return members_table(v, at, plain, depth, std::move(head));
    return elements(v, at, plain, depth, std::move(head));
  }

  json::value records(const json::value& v, const std::string& at, const std::string& plain, std::size_t depth,
                      std::optional<std::pair<std::size_t, std::size_t>> window, std::vector<json_member> head) {
    const std::size_t n = v.size();
    // Tested before the key union, so a closed table does not pay for collecting columns. Tables
    // at depth 0 and 1 are not closed this way; deeper ones need an open or show-all entry once
    // they exceed kCutRows.
    if (n > kCutRows && depth > 1 && !explicit_open(plain) && !shows_all(plain)) {
      head.emplace(head.begin(), "kind", b_.string("closedRecords"));
      head.emplace_back("rowCount", count_value(n));
      head.emplace_back("label", b_.string(joined({"[", std::to_string(n), " rows]"})));
      return b_.object(head);
    }
    // The flag by itself does not drop rows: a requested table without a window still gets all of
    // them. Nested tables are recognised by a depth that differs from the request's.
    const bool is_virtual = n >= kVirtualRows;
    const auto keys = key_union(v);
    std::vector<json::value> columns;
    for (const auto key : keys) columns.push_back(b_.string(key));
    head.emplace(head.begin(), "kind", b_.string("records"));
    head.emplace_back("columns", b_.array(columns));
    head.emplace_back("rowCount", count_value(n));
    head.emplace_back("virtual", json::value::boolean(is_virtual));
    // A virtualised table nested in another comes without rows: the view asks for its window.
    if (is_virtual && !window && depth != request_.depth) return b_.object(head);
    // The window is a start and a count, both clamped. With 100 rows, {90, 50} gives rows 90 to 99
    // and {200, 50} gives none. Limiting the count to n - first before adding keeps the sum from
    // overflowing.
    const std::size_t first = window ? std::min(window->first, n) : 0;
    const std::size_t last = window ? std::min(n, first + std::min(window->second, n - first)) : n;
    std::vector<json::value> rows;
    std::string row_at, row_plain, cell_at, cell_plain;
    for (std::size_t i = first; i < last; ++i) {
      const json::value& element = v.items()[i];
      row_at = location::indexed_child(at, i);
      row_plain = location::indexed_child(plain, i);
      std::vector<json::value> cells;
      for (const auto key : keys) {
        // A missing key gets an "empty" cell so that cells stay aligned with columns. A key that
        // is present with null goes through cell like other values.
        const json::value* found = element.find(key);
        if (found == nullptr) {
          const json_member empty[] = {{"kind", b_.string("empty")}};
          cells.push_back(b_.object(empty));
          continue;
        }
        cell_at = location::quoted_child(row_at, key);
        // append_plain_key extends the string in place, so it must restart from the row's path for
        // each key; otherwise the keys would pile up.
        cell_plain = row_plain;
        location::append_plain_key(cell_plain, key);
        cells.push_back(cell(*found, cell_at, cell_plain, depth));
      }
      rows.push_back(row(tree::index_text(i), std::move(cells)));
    }
    head.emplace_back("start", count_value(first));
    head.emplace_back("rows", b_.array(rows));
    return b_.object(head);
  }

  json::value members_table(const json::value& v, const std::string& at, const std::string& plain, std::size_t depth,
                            std::vector<json_member> head) {
    std::vector<json::value> rows;
    std::string cell_plain;
    // Object members are not cut, whatever their number or depth.
    for (const json::member& m : v.members()) {
      cell_plain = plain;
      location::append_plain_key(cell_plain, m.name());
      rows.push_back(row(m.name(), {cell(m.value(), location::quoted_child(at, m.name()), cell_plain, depth)}));
    }
    head.emplace(head.begin(), "kind", b_.string("members"));
    head.emplace_back("rowCount", count_value(v.size()));
    head.emplace_back("rows", b_.array(rows));
    return b_.object(head);
  }

  json::value elements(const json::value& v, const std::string& at, const std::string& plain, std::size_t depth,
                       std::vector<json_member> head) {
    const std::size_t n = v.size();
    // Unlike records, a long array of mixed values is shown in part rather than closed, and only a
    // show-all entry lifts the cut; an open entry does not.
    const bool cut = n > kCutRows && depth > 1 && !shows_all(plain);
    const std::size_t shown = cut ? kCutRows : n;
    std::vector<json::value> rows;
    for (std::size_t i = 0; i < shown; ++i) {
      rows.push_back(row(tree::index_text(i),
                         {cell(v.items()[i], location::indexed_child(at, i), location::indexed_child(plain, i), depth)}));
    }
    head.emplace(head.begin(), "kind", b_.string("elements"));
    head.emplace_back("rowCount", count_value(n));
    head.emplace_back("rows", b_.array(rows));
    if (cut) {
      head.emplace_back("cutNote", b_.string(joined({"Showing first ", std::to_string(kCutRows), " of ", std::to_string(n),
                                                    " rows. Collapsed for readability — not the full array."})));
      // cut implies n > kCutRows, so the subtraction cannot wrap below zero.
      head.emplace_back("moreLabel", b_.string(joined({"+", std::to_string(n - kCutRows), " more"})));
    }
    return b_.object(head);
  }

  const table_request& request_;
  json::document_builder b_;
};

}  // namespace

// The temporary builder lasts until run has returned the finished document, so the reference to
// request does not outlive this call.
json::document table_document(const json::value& v, const table_request& request) { return builder(request).run(v); }

}  // namespace vellumtide::views::table
