#pragma once
// The node view's model: the document as cards, one per object or array, linked from the
// row or cell that holds each nested container. Record arrays, and objects (other than the
// document) whose members are all objects, become table cards. The diagram is capped, and
// cards cut long lists, so it stays readable whatever the document's size.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vellumtide::cards {

inline constexpr std::size_t kMaxCards = 250;
inline constexpr std::size_t kMaxObjectRows = 40;
inline constexpr std::size_t kMaxTableRows = 24;
inline constexpr std::size_t kMaxTableColumns = 8;
// Text lengths in UTF-16 code units; longer texts keep one unit less and end in "…".
inline constexpr std::size_t kMaxValueText = 64;  // the string itself, quotes not counted
inline constexpr std::size_t kMaxRowKey = 28;
inline constexpr std::size_t kMaxColumnName = 16;
inline constexpr std::size_t kMaxTableRowKey = 14;

// Card sizes in pixels, as the layout places them.
inline constexpr std::uint32_t kObjectCardWidth = 280;
inline constexpr std::uint32_t kObjectRowHeight = 28;
inline constexpr std::uint32_t kTableKeyColumnWidth = 96;
inline constexpr std::uint32_t kTableColumnWidth = 108;
inline constexpr std::uint32_t kTablePadding = 16;
inline constexpr std::uint32_t kTableHeaderHeight = 32;
inline constexpr std::uint32_t kTableRowHeight = 30;

enum class value_type : std::uint8_t { string, number, boolean, null };

// A primitive as a card shows it: strings quoted and cut, numbers in number text.
struct shown_value {
  std::string text;
  value_type type = value_type::null;
  bool truncated = false;
};

enum class slot_kind : std::uint8_t { empty, primitive, nested };

// A row of an object card or a cell of a table card.
struct slot {
  slot_kind kind = slot_kind::empty;
  shown_value value;            // primitive
  std::size_t child_count = 0;  // nested
  std::string handle_id;        // nested
};

struct object_row {
  std::string key;  // empty for the one row of a primitive document
  slot content;
};

struct table_row {
  std::string row_key;
  std::vector<slot> cells;  // one per shown column
};

enum class card_kind : std::uint8_t { object, table };

struct card {
  std::string id;    // "n" and the creation counter
  std::string path;  // plain-form location
  card_kind kind = card_kind::object;
  std::vector<object_row> rows;       // object card
  std::vector<std::string> columns;   // table card: the shown column names
  std::vector<table_row> table_rows;  // table card
  std::size_t extra_rows = 0;
  std::size_t extra_columns = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool highlighted = false;
};

struct edge {
  std::string id;  // "e-{source}-{target}"
  std::string source;
  std::string source_handle;
  std::string target;
};

struct diagram {
  std::vector<card> cards;  // in creation order
  std::vector<edge> edges;
  std::size_t total_nodes = 0;  // cards the uncut diagram would have
  bool truncated = false;       // the cap was reached, or cards were left out
};

}  // namespace vellumtide::cards
