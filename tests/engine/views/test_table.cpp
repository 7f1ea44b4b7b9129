// The table model: which table a value gets, the key union, the depth rule for open cells,
// the 40-row cut, the closed "[n rows]" form, virtualised windows, clamps and banners.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/views/table/table_model.h"

using namespace vellumtide;
using namespace vellumtide::views::table;

namespace {

// Only elements after the first bring a comma, so numbers(3) gives [0,1,2] and numbers(0) gives
// [].
std::string numbers(int n) {
  std::string out = "[";
  for (int i = 0; i < n; ++i) out += (i ? "," : "") + std::to_string(i);
  return out + "]";
}

// records(2) gives [{"k":0},{"k":1}]. The literal is wrapped in std::string because two plain
// character pointers cannot be added.
std::string records(int n) {
  std::string out = "[";
  for (int i = 0; i < n; ++i) out += (i ? "," : "") + std::string(R"({"k":)") + std::to_string(i) + "}";
  return out + "]";
}

// Keeps the parsed input beside the table built from its root, so both last as long as the checks
// that read them.
struct model {
  json::document doc;
  json::document table;
  const json::value& root() const { return table.root(); }
  // The member at a path of names and indexes, such as "rows.0.cells.0.table".
  const json::value& at(const std::string& path) const {
    const json::value* v = &table.root();
    std::size_t start = 0;
    while (start <= path.size() && !path.empty()) {
      // The last part has no dot after it, so find gives npos and min turns that into the path's
      // length. For "rows.0" the parts end at 4 and 6; start then becomes 7, past the size of 6,
      // and the loop stops.
      const std::size_t end = std::min(path.find('.', start), path.size());
      const std::string part = path.substr(start, end - start);
      // The value reached so far decides how a part is read: an index below an array, a name below
      // anything else. An index has to lie within its array.
      v = v->is_array() ? &v->items()[std::stoul(part)] : v->find(part);
      EXPECT_NE(v, nullptr) << path;
      start = end + 1;
    }
    return *v;
  }
  // Compact JSON keeps the quotes of a string, which is why the expected kinds are written with
  // quotes inside the raw literals.
  std::string text(const std::string& path) const { return json::write(at(path), json::layout::compact); }
};

// The text has to be valid JSON. The table is built before the document is moved into the result,
// because it reads the root through doc.
model table_of(const std::string& text, const table_request& request = {}) {
  auto doc = json::parse(text);
  EXPECT_TRUE(doc) << text;
  auto table = table_document(doc->root(), request);
  return {std::move(doc).value(), std::move(table)};
}

}  // namespace

TEST(TableModel, RecordTableTakesTheKeyUnionAndMarksMissingKeys) {
  const auto m = table_of(R"([{"a":1,"b":2},{"a":3,"c":4},{"b":5}])");
  EXPECT_EQ(m.text("kind"), R"("records")");
  EXPECT_EQ(m.text("columns"), R"(["a","b","c"])");
  // The second record has no b and the first has no c, so under the columns a, b, c the gaps are
  // cell 1 of row 1 and cell 2 of row 0.
  EXPECT_EQ(m.text("rows.1.cells.1"), R"({"kind":"empty"})");
  EXPECT_EQ(m.text("rows.0.cells.2"), R"({"kind":"empty"})");
  EXPECT_EQ(m.at("banner").as_string(),
            "Readability view — 3 columns are the union of keys across 3 rows. Missing keys show as —. Strings longer "
            "than 48 characters are clamped; hover, click, or focus a truncated cell or use Text view for the full value.");
  EXPECT_NE(table_of(R"([{"a":1}])").at("banner").as_string().find("1 column are the union of keys across 1 row."),
            std::string_view::npos);
}

// An array needs more than one object in it to become a record table: [1,{}] mixes types and falls
// back to elements, as does the empty array. A container cell at depth 0 holds a table at depth 1.
TEST(TableModel, KindsOfTable) {
  struct {
    std::string doc;
    std::string kind;
    std::string rows;
  } const cases[] = {
      {"{}", R"("members")", "[]"},
      {"[]", R"("elements")", "[]"},
      {"[1,{}]", R"("elements")", R"([{"key":"0","cells":[{"kind":"primitive","type":"number","text":"1"}]},)"
                                 R"({"key":"1","cells":[{"kind":"container","isArray":false,"childCount":0,"location":"$[1]",)"
                                 R"("at":"$[1]","depth":0,"open":true,"table":{"kind":"members","location":"$[1]","at":"$[1]",)"
                                 R"("depth":1,"rowCount":0,"rows":[]}}]}])"},
      {R"({"a b":null})", R"("members")", R"([{"key":"a b","cells":[{"kind":"primitive","type":"null","text":"null"}]}])"},
  };
  for (const auto& c : cases) {
    const auto m = table_of(c.doc);
    EXPECT_EQ(m.text("kind"), c.kind) << c.doc;
    EXPECT_EQ(m.text("rows"), c.rows) << c.doc;
    // The first 20 characters are enough to tell this banner from the one about the union of keys.
    EXPECT_EQ(m.at("banner").as_string().substr(0, 20), "Table view is a read") << c.doc;
  }
  const auto single = table_of(R"("just text")");
  // A scalar root has one cell and no rows. The length 9 counts the characters of the string
  // itself, while the text also carries its quotes.
  EXPECT_EQ(single.text("cell"), R"({"kind":"primitive","type":"string","text":"\"just text\"","length":9,"clamped":false})");
}

// The cells of $.a, $.a.b and $.a.b.c have the depths 0, 1 and 2, so the third is the first one
// closed by default, and it carries no table.
TEST(TableModel, CellsOpenByDefaultAtDepthsZeroAndOne) {
  const auto m = table_of(R"({"a":{"b":{"c":{"d":1}}}})");
  EXPECT_TRUE(m.at("rows.0.cells.0.open").as_bool());
  EXPECT_TRUE(m.at("rows.0.cells.0.table.rows.0.cells.0.open").as_bool());
  const auto& deep = m.at("rows.0.cells.0.table.rows.0.cells.0.table.rows.0.cells.0");
  EXPECT_FALSE(deep.find("open")->as_bool());
  EXPECT_EQ(deep.find("table"), nullptr);
  EXPECT_EQ(deep.find("location")->as_string(), "$.a.b.c");

  table_request flipped;
  flipped.state.open = {{"$.a", false}, {"$.a.b.c", true}};
  EXPECT_FALSE(table_of(R"({"a":{"b":{"c":{"d":1}}}})", flipped).at("rows.0.cells.0.open").as_bool());
  // The entry for $.a has to go: while that cell is closed it has no nested table, and the path
  // down to $.a.b.c would lead nowhere.
  flipped.state.open = {{"$.a.b.c", true}};
  EXPECT_EQ(table_of(R"({"a":{"b":{"c":{"d":1}}}})", flipped)
                .text("rows.0.cells.0.table.rows.0.cells.0.table.rows.0.cells.0.table.rows.0.cells.0.text"),
            R"("1")");
}

// The cell of $.a.b is open at depth 1, so its table sits at depth 2, where the limits apply.
// Records over the limit close to a label, while plain elements keep their first 40 rows and a
// note.
TEST(TableModel, BigArraysBelowDepthOneAreCutOrClosed) {
  const auto closed = table_of(R"({"a":{"b":)" + records(50) + "}}");
  EXPECT_EQ(closed.text("rows.0.cells.0.table.rows.0.cells.0.table"),
            R"({"kind":"closedRecords","location":"$.a.b","at":"$.a.b","depth":2,"rowCount":50,"label":"[50 rows]"})");
  table_request shown;
  shown.state.show_all = {"$.a.b"};
  EXPECT_EQ(table_of(R"({"a":{"b":)" + records(50) + "}}", shown).text("rows.0.cells.0.table.rows.0.cells.0.table.rowCount"),
            "50");

  const auto cut = table_of(R"({"a":{"b":)" + numbers(100) + "}}");
  const auto& elements = cut.at("rows.0.cells.0.table.rows.0.cells.0.table");
  EXPECT_EQ(elements.find("rows")->size(), 40u);
  EXPECT_EQ(elements.find("cutNote")->as_string(), "Showing first 40 of 100 rows. Collapsed for readability — not the full array.");
  EXPECT_EQ(elements.find("moreLabel")->as_string(), "+60 more");
  // The same 100 elements at the root are listed in full, since the cut depends on depth as well
  // as on size.
  EXPECT_EQ(table_of(numbers(100)).at("rows").size(), 100u);
  EXPECT_EQ(table_of(R"({"a":{"b":)" + numbers(40) + "}}").at("rows.0.cells.0.table.rows.0.cells.0.table.rows").size(), 40u);
}

// 79 records are still listed plainly and 80 are virtualised, so the two sizes pin the threshold
// from both sides.
TEST(TableModel, VirtualisedRecordTablesComeInWindows) {
  EXPECT_FALSE(table_of(records(79)).at("virtual").as_bool());
  table_request window;
  // The window asks for 10 rows from row 75, but 80 records leave only 75 to 79, so 5 come back.
  // Row keys stay positions in the whole array, not in the window.
  window.window = {{75, 10}};
  const auto m = table_of(records(80), window);
  EXPECT_TRUE(m.at("virtual").as_bool());
  EXPECT_EQ(m.text("start"), "75");
  EXPECT_EQ(m.at("rows").size(), 5u);
  EXPECT_EQ(m.text("rows.0.key"), R"("75")");
  // Nested inside another table, it leaves its rows to a request of its own.
  const auto nested = table_of(R"({"list":)" + records(90) + "}");
  EXPECT_EQ(nested.at("rows.0.cells.0.table").find("rows"), nullptr);
  EXPECT_EQ(nested.text("rows.0.cells.0.table.rowCount"), "90");
}

TEST(TableModel, LongStringsAreClampedPast48Units) {
  const std::string s48(48, 'x');
  const std::string s49(49, 'x');
  // The escaped surrogate pair counts as two units, so 24 letters and one emoji have length 26.
  // Counting code points would give 25 and UTF-8 bytes 28.
  const auto m = table_of("[\"" + s48 + "\",\"" + s49 + "\",\"" + std::string(24, 'x') + "\\ud83d\\ude00\"]");
  EXPECT_FALSE(m.at("rows.0.cells.0.clamped").as_bool());
  EXPECT_TRUE(m.at("rows.1.cells.0.clamped").as_bool());
  EXPECT_EQ(m.text("rows.1.cells.0.length"), "49");
  EXPECT_EQ(m.text("rows.2.cells.0.length"), "26");
}
