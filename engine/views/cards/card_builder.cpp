/*
 * Turns a JSON document into cards joined by edges. Making a card fills its rows or cells and, in
 * the same pass, lists the containers they hold as children; the build loop then takes those
 * children one at a time and gives each a card and a stack frame of its own. A separate walk
 * counts the cards that a build without limits would give, and comparing the two numbers shows
 * whether the diagram is partial. Both walks use the same table test, which keeps their numbers
 * comparable.
 */
#include "engine/views/cards/card_builder.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/views/cards/card_text.h"
#include "engine/views/location/location.h"

namespace vellumtide::cards {

namespace {

bool is_record(const json::value& v) { return v.is_object(); }

bool is_record_array(const json::value& v) {
  // The size check matters because all_of is true for an empty range: without it, [] would become
  // a table with no rows.
  return v.is_array() && v.size() > 0 && std::ranges::all_of(v.items(), is_record);
}

bool is_object_of_objects(const json::value& v) {
  return v.is_object() && v.size() >= 2 &&
         std::ranges::all_of(v.members(), [](const json::member& m) { return is_record(m.value()); });
}

// The rows of a table-like value: (row key, record) pairs.
template <class Visit>
void for_each_record(const json::value& table, Visit&& visit) {
  if (table.is_array()) {
    const auto items = table.items();
    for (std::size_t i = 0; i < items.size(); ++i) visit(i, std::string_view{}, items[i]);
  } else {
    const auto members = table.members();
    for (std::size_t i = 0; i < members.size(); ++i) visit(i, members[i].name(), members[i].value());
  }
}

// Names of every record in the order first met. Records of one shape share interned names
// at the same positions, so a position's last name is tried before the set.
std::vector<std::string_view> key_union(const json::value& table) {
  // The views point into the document's own names, so nothing is copied here. Records {a, b} and
  // {b, c} give a, b, c.
  std::vector<std::string_view> names;
  std::unordered_set<std::string_view> seen;
  std::vector<const char*> last_at_position;
  for_each_record(table, [&](std::size_t, std::string_view, const json::value& record) {
    const auto members = record.members();
    if (last_at_position.size() < members.size()) last_at_position.resize(members.size(), nullptr);
    for (std::size_t j = 0; j < members.size(); ++j) {
      const std::string_view name = members[j].name();
      // Equal pointers mean this position held the same name in the last record that reached it,
      // so hashing is skipped. A different pointer costs only a set lookup, which still rejects
      // names already seen.
      if (last_at_position[j] == name.data()) continue;
      last_at_position[j] = name.data();
      if (seen.insert(name).second) names.push_back(name);
    }
  });
  return names;
}

std::string plain_child(const std::string& parent, std::string_view key) {
  std::string path = parent;
  views::location::append_plain_key(path, key);
  return path;
}

// A container waiting for its card. The value is borrowed from the document, which must outlive
// the build; the handle id is the one its parent's slot carries, so the edge can start there.
struct child {
  const json::value* value;
  std::string path;
  std::string handle_id;
};

slot primitive_slot(const json::value& v) { return {slot_kind::primitive, show_value(v), 0, {}}; }

slot nested_slot(const json::value& v, std::string handle_id, std::string path, std::vector<child>& children) {
  // The id is copied into the child before the return moves it into the slot; the other order
  // would leave the child with an empty id.
  children.push_back({&v, std::move(path), handle_id});
  return {slot_kind::nested, {}, v.size(), std::move(handle_id)};
}

void fill_table(card& c, const json::value& v, std::vector<child>& children) {
  const std::vector<std::string_view> names = key_union(v);
  // Names past the column limit are counted in extra_columns, and containers under them never
  // become children: 11 names keep 8 and report 3.
  const std::size_t kept_columns = std::min(names.size(), kMaxTableColumns);
  const std::size_t kept_rows = std::min<std::size_t>(v.size(), kMaxTableRows);
  c.kind = card_kind::table;
  c.columns.assign(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(kept_columns));
  c.extra_columns = names.size() - kept_columns;
  c.extra_rows = v.size() - kept_rows;
  for_each_record(v, [&](std::size_t r, std::string_view member_key, const json::value& record) {
    // The visitor cannot end the walk, so rows past the limit return at once.
    if (r >= kept_rows) return;
    table_row row;
    row.row_key = v.is_array() ? std::to_string(r) : std::string(member_key);
    std::string row_path = c.path;
    if (v.is_array()) views::location::append_index(row_path, r);
    else views::location::append_plain_key(row_path, row.row_key);
    for (std::size_t col = 0; col < kept_columns; ++col) {
      const json::value* cell = record.find(c.columns[col]);
      // A record without this column still gets an empty slot, which keeps cell positions in step
      // with the columns.
      if (!cell) row.cells.emplace_back();
      else if (!cell->is_container()) row.cells.push_back(primitive_slot(*cell));
      else
        row.cells.push_back(nested_slot(*cell, "h-" + c.id + "-r" + std::to_string(r) + "-c" + std::to_string(col),
                                        plain_child(row_path, c.columns[col]), children));
    }
    c.table_rows.push_back(std::move(row));
  });
  // Three columns give 96 + 108 * 3 + 16 = 436. When all records are empty objects there are no
  // columns, and the width still allows for one.
  c.width = kTableKeyColumnWidth + kTableColumnWidth * static_cast<std::uint32_t>(std::max<std::size_t>(kept_columns, 1)) +
            kTablePadding;
  c.height = kTableHeaderHeight + kTableRowHeight * static_cast<std::uint32_t>(std::max<std::size_t>(kept_rows, 1));
}

void fill_object(card& c, const json::value& v, std::vector<child>& children) {
  const std::size_t kept = std::min<std::size_t>(v.size(), kMaxObjectRows);
  c.extra_rows = v.size() - kept;
  for (std::size_t i = 0; i < kept; ++i) {
    object_row row;
    const json::value* item;
    std::string path = c.path;
    if (v.is_array()) {
      item = &v.items()[i];
      row.key = std::to_string(i);
      views::location::append_index(path, i);
    } else {
      item = &v.members()[i].value();
      row.key = v.members()[i].name();
      views::location::append_plain_key(path, row.key);
    }
    row.content = item->is_container()
                      ? nested_slot(*item, "h-" + c.id + "-" + std::to_string(i), std::move(path), children)
                      : primitive_slot(*item);
    c.rows.push_back(std::move(row));
  }
  // An empty object or array has no rows but keeps the height of one.
  c.height = kObjectRowHeight * static_cast<std::uint32_t>(std::max<std::size_t>(kept, 1));
}

card make_card(std::size_t index, const json::value& v, std::string path, bool is_document,
               std::vector<child>& children) {
  card c;
  c.id = "n" + std::to_string(index);
  c.path = std::move(path);
  c.width = kObjectCardWidth;
  // Only the document can be a primitive here, since slots list nothing but containers as
  // children. It becomes one row with an empty key.
  if (!v.is_container()) {
    c.rows.push_back({{}, primitive_slot(v)});
    c.height = kObjectRowHeight;
  } else if (is_table_like(v, is_document)) {
    fill_table(c, v, children);
  } else {
    fill_object(c, v, children);
  }
  return c;
}

// A card whose children are being built; its own edge is added once its subtree is done,
// as a depth-first build adds it on returning.
struct frame {
  // Cards are held by index because the card vector may move its elements as it grows.
  std::size_t card;
  std::size_t parent;  // == card for the document
  std::string source_handle;
  std::vector<child> children;
  std::size_t next = 0;
};

}  // namespace

bool is_table_like(const json::value& v, bool is_document) {
  // The document flag affects only the object form: a root object whose members are all objects
  // stays an object card, while a root record array becomes a table.
  return is_record_array(v) || (!is_document && is_object_of_objects(v));
}

diagram build_cards(const json::value& document) {
  diagram out;
  std::vector<frame> stack;
  {
    std::vector<child> children;
    out.cards.push_back(make_card(0, document, std::string(views::location::kRoot), true, children));
    stack.push_back({0, 0, {}, std::move(children)});
  }
  while (!stack.empty()) {
    frame& top = stack.back();
    if (top.next == top.children.size()) {
      // Only the document's frame names itself as parent, and it gets no edge. For a chain n0, n1,
      // n2 the edges come out as n1 to n2, then n0 to n1.
      if (top.parent != top.card) {
        const std::string& source = out.cards[top.parent].id;
        const std::string& target = out.cards[top.card].id;
        out.edges.push_back({"e-" + source + "-" + target, source, std::move(top.source_handle), target});
      }
      stack.pop_back();
      continue;
    }
    // The child is moved out and the position advanced before the cap is tested, so a full diagram
    // still drains each frame and the cards already made get their edges.
    child next = std::move(top.children[top.next++]);
    if (out.cards.size() >= kMaxCards) {
      out.truncated = true;
      continue;
    }
    const std::size_t parent = top.card;  // `top` dangles once the stack grows
    const std::size_t index = out.cards.size();
    std::vector<child> children;
    out.cards.push_back(make_card(index, *next.value, std::move(next.path), false, children));
    stack.push_back({index, parent, std::move(next.handle_id), std::move(children)});
  }
  return out;
}

std::size_t count_cards(const json::value& document) {
  std::size_t total = 0;
  // Visiting order differs from the build's, which does not matter for a total. The flag travels
  // with each value because the table test depends on it.
  std::vector<std::pair<const json::value*, bool>> stack{{&document, true}};
  const auto push_containers = [&stack](const json::value& v) {
    if (v.is_array()) {
      for (const json::value& item : v.items())
        if (item.is_container()) stack.emplace_back(&item, false);
    } else {
      for (const json::member& m : v.members())
        if (m.value().is_container()) stack.emplace_back(&m.value(), false);
    }
  };
  while (!stack.empty()) {
    const auto [v, is_document] = stack.back();
    stack.pop_back();
    ++total;
    // A table's records are rows, not cards, so only the containers inside them are pushed:
    // [{"a":[1]},{"a":2}] counts 2, the table and the inner array.
    if (is_table_like(*v, is_document))
      for_each_record(*v, [&](std::size_t, std::string_view, const json::value& record) { push_containers(record); });
    else if (v->is_container())
      push_containers(*v);
  }
  return total;
}

diagram build_diagram(const json::value& document) {
  diagram out = build_cards(document);
  out.total_nodes = count_cards(document);
  // Row and column limits can drop containers without the cap being reached. A document object
  // with 41 empty arrays builds 41 cards but counts 42, so it is marked here.
  if (out.total_nodes > out.cards.size()) out.truncated = true;
  return out;
}

}  // namespace vellumtide::cards
