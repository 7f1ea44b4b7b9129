/*
 * Converts a finished diagram into a JSON document from the inside out: slots become fields,
 * fields become rows or cells, and these become cards, before the top object joins cards and
 * edges. One builder makes the strings, arrays and objects throughout, and is given up when the
 * root is finished.
 */
#include "engine/views/cards/card_json.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/builder.h"
#include "engine/views/cards/card_text.h"

namespace vellumtide::cards {

namespace {

using field = std::pair<std::string_view, json::value>;

// JSON numbers are made from doubles, which hold integers exactly up to 2^53.
json::value number(std::size_t n) { return json::value::number(static_cast<double>(n)); }

std::string_view type_name(value_type t) {
  // The names are indexed by enum value, so their order must follow the declaration of value_type;
  // a new enumerator needs an entry here too.
  static constexpr std::array<std::string_view, 4> kNames = {"string", "number", "boolean", "null"};
  return kNames[static_cast<std::size_t>(t)];
}

std::string_view slot_name(slot_kind k) {
  // Same rule as above, for slot_kind.
  static constexpr std::array<std::string_view, 3> kNames = {"empty", "primitive", "nested"};
  return kNames[static_cast<std::size_t>(k)];
}

class writer {
 public:
  // Callable only on an rvalue, because the last step moves the builder out and leaves the writer
  // unfit for a second call.
  json::document write(const diagram& d) && {
    std::vector<json::value> cards;
    cards.reserve(d.cards.size());
    for (const card& c : d.cards) cards.push_back(card_value(c));
    std::vector<json::value> edges;
    edges.reserve(d.edges.size());
    for (const edge& e : d.edges) {
      const field members[] = {{"id", b_.string(e.id)},
                               {"source", b_.string(e.source)},
                               {"sourceHandle", b_.string(e.source_handle)},
                               {"target", b_.string(e.target)}};
      edges.push_back(b_.object(members));
    }
    // The shown count is taken from the cards themselves, while the total and the truncated flag
    // are copied from the diagram. A diagram that was built but not counted would therefore report
    // a total of 0.
    const field top[] = {{"cards", b_.array(cards)},
                         {"edges", b_.array(edges)},
                         {"shownNodes", number(d.cards.size())},
                         {"totalNodes", number(d.total_nodes)},
                         {"truncated", json::value::boolean(d.truncated)}};
    const json::value root = b_.object(top);
    return std::move(b_).finish(root);
  }

 private:
  // Appends a slot's own fields after those the caller put first.
  void add_slot(std::vector<field>& fields, const slot& s) {
    fields.emplace_back("kind", b_.string(slot_name(s.kind)));
    // An empty slot matches neither branch and is written with its kind alone, so readers must
    // look at the kind before the other fields.
    if (s.kind == slot_kind::primitive) {
      fields.emplace_back("value", b_.string(s.value.text));
      fields.emplace_back("valueType", b_.string(type_name(s.value.type)));
      fields.emplace_back("truncated", json::value::boolean(s.value.truncated));
    } else if (s.kind == slot_kind::nested) {
      fields.emplace_back("childCount", number(s.child_count));
      fields.emplace_back("handleId", b_.string(s.handle_id));
    }
  }

  json::value strings(const std::vector<std::string>& texts, std::size_t cut_to) {
    std::vector<json::value> items;
    // A limit of 0 means no cutting. The caller uses this to write the same columns twice, whole
    // and as labels, with matching positions.
    for (const std::string& t : texts) items.push_back(b_.string(cut_to ? cut_text(t, cut_to) : t));
    return b_.array(items);
  }

  json::value card_value(const card& c) {
    std::vector<field> fields{{"id", b_.string(c.id)},
                              {"path", b_.string(c.path)},
                              {"kind", b_.string(c.kind == card_kind::table ? "table" : "object")}};
    // The kind decides which fields exist: object cards have rows, table cards have columns,
    // labels, extraColumns and tableRows. The fields added after the branch are common to both.
    if (c.kind == card_kind::object) {
      std::vector<json::value> rows;
      for (const object_row& r : c.rows) {
        // The row's own fields go in first, and add_slot appends the content to the same object,
        // so the slot is not nested under a name of its own.
        std::vector<field> row{{"key", b_.string(r.key)}, {"label", b_.string(cut_text(r.key, kMaxRowKey))}};
        add_slot(row, r.content);
        rows.push_back(b_.object(row));
      }
      fields.emplace_back("rows", b_.array(rows));
    } else {
      fields.emplace_back("columns", strings(c.columns, 0));
      fields.emplace_back("columnLabels", strings(c.columns, kMaxColumnName));
      fields.emplace_back("extraColumns", number(c.extra_columns));
      std::vector<json::value> rows;
      for (const table_row& r : c.table_rows) {
        std::vector<json::value> cells;
        for (const slot& s : r.cells) {
          std::vector<field> cell;
          // Unlike an object row, a cell has no key; its position in the array ties it to a
          // column.
          add_slot(cell, s);
          cells.push_back(b_.object(cell));
        }
        const field row[] = {{"rowKey", b_.string(r.row_key)},
                             {"rowLabel", b_.string(cut_text(r.row_key, kMaxTableRowKey))},
                             {"cells", b_.array(cells)}};
        rows.push_back(b_.object(row));
      }
      fields.emplace_back("tableRows", b_.array(rows));
    }
    fields.emplace_back("extraRows", number(c.extra_rows));
    fields.emplace_back("width", number(c.width));
    fields.emplace_back("height", number(c.height));
    fields.emplace_back("highlighted", json::value::boolean(c.highlighted));
    return b_.object(fields);
  }

  json::document_builder b_;
};

}  // namespace

json::document diagram_document(const diagram& d) { return writer{}.write(d); }

}  // namespace vellumtide::cards
