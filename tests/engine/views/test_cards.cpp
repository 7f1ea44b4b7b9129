// The node view's cards: object and table cards, cuts, handle and edge ids, sizes, the
// 250-card cap with the uncut count, search matching, and hostile shapes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/views/cards/card_builder.h"
#include "engine/views/cards/card_json.h"
#include "engine/views/cards/card_search.h"
#include "engine/views/cards/card_text.h"

using namespace vellumtide;

namespace {

// Each test turns JSON text into a document with parsed(), builds a diagram from its root and
// checks either the fields or the compact JSON of the result. build_diagram is used where counts,
// cuts or output matter, and build_cards where a test needs shown texts or search. The case table
// pins the whole output, so a change of key order, id or size breaks it. The tests below it use
// generated input to reach the limits on rows, columns, text length and cards, with expected
// numbers that follow from the input's shape.
json::document parsed(const std::string& text) {
  auto doc = json::parse(text);
  EXPECT_TRUE(doc.ok()) << text;
  return std::move(*doc);
}

// Runs the full path from text through diagram to written JSON, so a failure may come from the
// builder or from the writer of the diagram document.
std::string diagram_text(const std::string& text) {
  const json::document doc = parsed(text);
  return json::write(cards::diagram_document(cards::build_diagram(doc.root())).root(), json::layout::compact);
}

struct cards_case {
  const char* name;
  const char* document;
  const char* expected;
};

// Ids number the cards depth first, parent before child, but an edge is added only after the
// child's whole subtree. That is why the table case lists e-n1-n2 and e-n1-n3 before e-n0-n1.
// Sizes can be checked by hand: its three columns and two rows give width 96 + 108 × 3 + 16 = 436
// and height 32 + 30 × 2 = 92. An object card is 28 high per row, and a card without rows still
// gets 28.
const cards_case kCases[] = {
    {"an empty array is one card without rows", "[]",
     R"({"cards":[{"id":"n0","path":"$","kind":"object","rows":[],"extraRows":0,"width":280,"height":28,)"
     R"("highlighted":false}],"edges":[],"shownNodes":1,"totalNodes":1,"truncated":false})"},
    {"a primitive document is one keyless row", "-0",
     R"({"cards":[{"id":"n0","path":"$","kind":"object","rows":[{"key":"","label":"","kind":"primitive",)"
     R"("value":"0","valueType":"number","truncated":false}],"extraRows":0,"width":280,"height":28,)"
     R"("highlighted":false}],"edges":[],"shownNodes":1,"totalNodes":1,"truncated":false})"},
    {"the document is never a table of objects; its member objects are cards",
     R"({"a":{"x":1},"b":{"y":null}})",
     R"({"cards":[{"id":"n0","path":"$","kind":"object","rows":[)"
     R"({"key":"a","label":"a","kind":"nested","childCount":1,"handleId":"h-n0-0"},)"
     R"({"key":"b","label":"b","kind":"nested","childCount":1,"handleId":"h-n0-1"}],)"
     R"("extraRows":0,"width":280,"height":56,"highlighted":false},)"
     R"({"id":"n1","path":"$.a","kind":"object","rows":[{"key":"x","label":"x","kind":"primitive","value":"1",)"
     R"("valueType":"number","truncated":false}],"extraRows":0,"width":280,"height":28,"highlighted":false},)"
     R"({"id":"n2","path":"$.b","kind":"object","rows":[{"key":"y","label":"y","kind":"primitive","value":"null",)"
     R"("valueType":"null","truncated":false}],"extraRows":0,"width":280,"height":28,"highlighted":false}],)"
     R"("edges":[{"id":"e-n0-n1","source":"n0","sourceHandle":"h-n0-0","target":"n1"},)"
     R"({"id":"e-n0-n2","source":"n0","sourceHandle":"h-n0-1","target":"n2"}],)"
     R"("shownNodes":3,"totalNodes":3,"truncated":false})"},
    {"a nested object of objects is a table; cells name row and column; edges follow each subtree",
     R"({"m":{"r1":{"a":[true],"b":"s"},"r2":{"c":{}}}})",
     R"({"cards":[{"id":"n0","path":"$","kind":"object","rows":[)"
     R"({"key":"m","label":"m","kind":"nested","childCount":2,"handleId":"h-n0-0"}],)"
     R"("extraRows":0,"width":280,"height":28,"highlighted":false},)"
     R"({"id":"n1","path":"$.m","kind":"table","columns":["a","b","c"],"columnLabels":["a","b","c"],)"
     R"("extraColumns":0,"tableRows":[{"rowKey":"r1","rowLabel":"r1","cells":[)"
     R"({"kind":"nested","childCount":1,"handleId":"h-n1-r0-c0"},)"
     R"({"kind":"primitive","value":"\"s\"","valueType":"string","truncated":false},{"kind":"empty"}]},)"
     R"({"rowKey":"r2","rowLabel":"r2","cells":[{"kind":"empty"},{"kind":"empty"},)"
     R"({"kind":"nested","childCount":0,"handleId":"h-n1-r1-c2"}]}],)"
     R"("extraRows":0,"width":436,"height":92,"highlighted":false},)"
     R"({"id":"n2","path":"$.m.r1.a","kind":"object","rows":[{"key":"0","label":"0","kind":"primitive",)"
     R"("value":"true","valueType":"boolean","truncated":false}],"extraRows":0,"width":280,"height":28,)"
     R"("highlighted":false},)"
     R"({"id":"n3","path":"$.m.r2.c","kind":"object","rows":[],"extraRows":0,"width":280,"height":28,)"
     R"("highlighted":false}],)"
     R"("edges":[{"id":"e-n1-n2","source":"n1","sourceHandle":"h-n1-r0-c0","target":"n2"},)"
     R"({"id":"e-n1-n3","source":"n1","sourceHandle":"h-n1-r1-c2","target":"n3"},)"
     R"({"id":"e-n0-n1","source":"n0","sourceHandle":"h-n0-0","target":"n1"}],)"
     R"("shownNodes":4,"totalNodes":4,"truncated":false})"},
};

class CardsCases : public testing::TestWithParam<cards_case> {};

// Compares the whole text, so every field of the diagram document is covered. The case name is
// printed on failure because the parameterised tests are only numbered.
TEST_P(CardsCases, BuildsCardsAndEdges) { EXPECT_EQ(diagram_text(GetParam().document), GetParam().expected) << GetParam().name; }

INSTANTIATE_TEST_SUITE_P(Cards, CardsCases, testing::ValuesIn(kCases));

// Puts the comma before each item but the first, since a trailing one would not be valid JSON.
// repeated(3, "0") gives "[0,0,0]", and a count of 0 gives "[]".
std::string repeated(std::size_t n, const std::string& item) {
  std::string out = "[";
  for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + item;
  return out + "]";
}

}  // namespace

// Thirty records of ten columns exceed both table limits: 24 rows and 8 columns are shown, and 6
// and 2 are counted as extra. The cells hold only numbers, so the uncut diagram is also one card
// and truncated stays false.
TEST(Cards, RecordArrayIsCutToRowsAndColumnsWithoutTruncatingTheDiagram) {
  std::string record = "{";
  for (int k = 0; k < 10; ++k) record += (k ? "," : "") + std::string("\"column_number_long_") + std::to_string(k) + "\":1";
  record += "}";
  const json::document doc = parsed(repeated(30, record));
  const cards::diagram d = cards::build_diagram(doc.root());
  ASSERT_EQ(d.cards.size(), 1u);
  const cards::card& c = d.cards[0];
  EXPECT_EQ(c.kind, cards::card_kind::table);
  EXPECT_EQ(c.table_rows.size(), 24u);
  EXPECT_EQ(c.extra_rows, 6u);
  EXPECT_EQ(c.columns.size(), 8u);
  EXPECT_EQ(c.extra_columns, 2u);
  // The size follows the shown part, not the data: 96 + 864 + 16 = 976 wide and 32 + 720 = 752
  // high.
  EXPECT_EQ(c.width, 96u + 108u * 8u + 16u);
  EXPECT_EQ(c.height, 32u + 30u * 24u);
  EXPECT_EQ(d.total_nodes, 1u);
  EXPECT_FALSE(d.truncated);
  const std::string text = json::write(cards::diagram_document(d).root(), json::layout::compact);
  // The key stays whole in columns, and only the label is shortened, here to 15 characters plus
  // the ellipsis, 16 units in all.
  EXPECT_NE(text.find(R"("columns":["column_number_long_0",)"), std::string::npos);
  EXPECT_NE(text.find(R"("columnLabels":["column_number_l…",)"), std::string::npos);
}

// A text of exactly the limit is left alone. A longer one keeps limit − 1 units and gets the
// ellipsis as the last, so 100 letters at limit 64 become 63 and "…". The case with "é" would fail
// if bytes were counted, as its 28 units take 29 bytes.
TEST(Cards, TextsAreCutInUtf16Units) {
  struct cut_case {
    std::string text;
    std::size_t limit;
    std::string expected;
  };
  const std::string emoji = "\xF0\x9F\x98\x80";  // two units
  const cut_case cases[] = {
      {std::string(64, 'a'), 64, std::string(64, 'a')},
      {std::string(100, 'a'), 64, std::string(63, 'a') + "…"},
      {std::string(27, 'k') + "é", 28, std::string(27, 'k') + "é"},
      {std::string(26, 'k') + emoji, 28, std::string(26, 'k') + emoji},
      // A pair straddling the cut keeps its high half, as a script's slice does.
      {std::string(26, 'k') + emoji + "zz", 28, std::string(26, 'k') + "\xED\xA0\xBD…"},
  };
  for (const auto& c : cases) EXPECT_EQ(cards::cut_text(c.text, c.limit), c.expected) << c.text;
  const json::document doc = parsed(R"({"s":")" + std::string(100, 'x') + R"("})");
  // Takes a copy on purpose: the diagram is a temporary that ends with this statement, and a
  // reference into its vectors would dangle.
  const auto row = cards::build_cards(doc.root()).cards[0].rows[0].content;
  // The quotes are put around the text after the cut, so they don't use up any of the 64 units.
  EXPECT_EQ(row.value.text, "\"" + std::string(63, 'x') + "…\"");
  EXPECT_TRUE(row.value.truncated);
}

TEST(Cards, CapKeepsTheFirstBranchesAndCountsTheUncutDiagram) {
  // 1 + 40 + 40 × 40 cards uncut; each outer row holds an array of 40 arrays.
  const json::document doc = parsed(repeated(40, repeated(40, "[0]")));
  const cards::diagram d = cards::build_diagram(doc.root());
  // Must hold before the indexed checks below, which would otherwise read past the end of the
  // vector.
  ASSERT_EQ(d.cards.size(), cards::kMaxCards);
  EXPECT_EQ(d.total_nodes, 1641u);
  EXPECT_TRUE(d.truncated);
  EXPECT_EQ(d.edges.size(), cards::kMaxCards - 1);
  // Depth first: $[0] and its 40 children come before $[1]; the cap falls inside $[6].
  EXPECT_EQ(d.cards[1].path, "$[0]");
  EXPECT_EQ(d.cards[41].path, "$[0][39]");
  EXPECT_EQ(d.cards[42].path, "$[1]");
  // Each outer branch takes 41 cards, so $[6] is card 1 + 6 × 41 = 247, and its first two children
  // are 248 and 249, the last that fit.
  EXPECT_EQ(d.cards.back().path, "$[6][1]");
  // The edge to $[6] still comes after its children's edges, although the cap ended that subtree
  // early.
  EXPECT_EQ(d.edges.back().id, "e-n0-n247");
}

// The diagram stays far below the card cap, but the root shows only 40 of 45 rows. The five hidden
// rows each had a card of their own, so 41 cards stand against 46 uncut, which is enough to set
// truncated.
TEST(Cards, RowCutsAloneMarkThePartialDiagram) {
  const json::document doc = parsed(repeated(45, "[]"));
  const cards::diagram d = cards::build_diagram(doc.root());
  EXPECT_EQ(d.cards.size(), 41u);
  EXPECT_EQ(d.cards[0].extra_rows, 5u);
  EXPECT_EQ(d.cards[0].height, 28u * 40u);
  EXPECT_EQ(d.total_nodes, 46u);
  EXPECT_TRUE(d.truncated);
}

TEST(Cards, DeepAndWideDocumentsStayBounded) {
  const json::document deep = parsed(std::string(json::kMaxDepth, '[') + std::string(json::kMaxDepth, ']'));
  const cards::diagram d = cards::build_diagram(deep.root());
  EXPECT_EQ(d.cards.size(), cards::kMaxCards);
  EXPECT_EQ(d.total_nodes, json::kMaxDepth);
  const json::document wide = parsed(repeated(200000, R"({"a":{"b":1}})"));
  const cards::diagram w = cards::build_diagram(wide.root());
  // One table card plus one card for the nested object in each of its 24 shown rows. The total
  // still counts the objects in all 200000 records.
  EXPECT_EQ(w.cards.size(), 25u);
  EXPECT_EQ(w.total_nodes, 200001u);
}

TEST(Cards, SearchMatchesShownTexts) {
  const json::document doc = parsed(R"({"Users":[{"name":"Ada","tags":["x"]},{"name":"Bob"}],)"
                                    R"("note":")" + std::string(70, 'q') + R"(TAIL","n":{"deep":{"v":null}}})");
  // In depth-first order the cards are n0 for the root, n1 for $.Users, n2 for $.Users[0].tags, n3
  // for $.n and n4 for $.n.deep.
  cards::diagram d = cards::build_cards(doc.root());
  struct search_case {
    const char* query;
    std::vector<std::string> matches;
  };
  const search_case cases[] = {
      {"", {}},
      {"   ", {}},
      {"  users ", {"n0", "n1", "n2"}},  // a key, then paths below it
      {"ADA", {"n1"}},                    // a cell's text, case folded
      {"\"bob\"", {"n1"}},                // value texts are matched quoted
      {"tail", {}},                       // past the cut
      {"qq…", {"n0"}},                    // the cut as shown
      {"name", {"n1"}},                   // a column name
      {"1", {"n1"}},                      // the second table row's key
      {"null", {"n4"}},
      {"$.n.deep", {"n4"}},
  };
  for (const auto& c : cases) {
    // The same diagram serves all queries, so highlight has to clear the flags of the query
    // before: "ADA" must leave only n1 of the three cards that "users" marked.
    cards::highlight(d, c.query);
    std::vector<std::string> got;
    for (const auto& card : d.cards)
      if (card.highlighted) got.push_back(card.id);
    EXPECT_EQ(got, c.matches) << c.query;
  }
}
