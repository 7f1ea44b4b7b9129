// The tree model: rows under the caps, search matching and expansion, expand and collapse
// all, node count and depth, breadcrumb and the copy texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/json/parse.h"
#include "engine/views/tree/measures.h"
#include "engine/views/tree/row_texts.h"
#include "engine/views/tree/tree_json.h"
#include "engine/json/write.h"
#include "tree_outline.h"

using namespace vellumtide;
using namespace vellumtide::views::tree;
using lines = std::vector<std::string>;

namespace {

// The text has to be valid JSON, because the value is moved out of the parse result right after
// the check.
json::document doc_of(const std::string& text) {
  auto doc = json::parse(text);
  EXPECT_TRUE(doc) << text;
  return std::move(doc).value();
}

// The mode chooses the caps: 40 levels and 1000 children normally, 8 levels and 100 children in
// performance mode.
tree_state tree_of(const std::string& text, bool performance = false) {
  tree_state tree(doc_of(text));
  tree.set_performance_mode(performance);
  return tree;
}

// nested_arrays(3) gives [[[]]]. The innermost array is empty, so the depth is one less than the
// number of levels.
std::string nested_arrays(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// Each element equals its own index, so a search for a number hits the key and the value of the
// same row.
std::string number_array(int n) {
  std::string out = "[";
  for (int i = 0; i < n; ++i) out += (i ? "," : "") + std::to_string(i);
  return out + "]";
}

// Seven nodes with a depth of 3: the root, users, two records and three members. The window test
// relies on these figures.
const std::string kUsers = R"({"users":[{"name":"Alice","age":3},{"name":"Bob"}]})";

}  // namespace

// A null document behaves like having no document, with no rows and no nodes, whereas any other
// scalar root gets a single row without flags.
TEST(TreeRows, StartWithTheRootOpen) {
  auto tree = tree_of(R"({"a":1})");
  EXPECT_EQ(outline(tree), (lines{"$ 0 C#1E", "$.a 1 "}));
  tree_state none;
  EXPECT_TRUE(none.rows().empty());
  tree_state null_doc(doc_of("null"));
  EXPECT_TRUE(null_doc.rows().empty());
  EXPECT_EQ(null_doc.node_count(), 0u);
  tree_state scalar(doc_of("\"s\""));
  EXPECT_EQ(outline(scalar), (lines{"$ 0 "}));
}

// With 5000 children and a cap of 1000 there are 1 root, 1000 children and 1 more row, 1002 in
// all, leaving 4000 unlisted. Performance mode gives 1 + 100 + 1 and leaves 4900. The root's child
// count stays at 5000 in both.
TEST(TreeRows, ChildCapListsABatchAndAMoreRowForTheRest) {
  struct {
    bool performance;
    std::size_t rows;
    std::string more;
  } const cases[] = {{false, 1002, "$ 1 +4000>1"}, {true, 102, "$ 1 +4900>1"}};
  for (const auto& c : cases) {
    auto tree = tree_of(number_array(5000), c.performance);
    EXPECT_EQ(tree.rows().size(), c.rows);
    EXPECT_EQ(describe(tree.rows(), 0).child_count, 5000u);
    EXPECT_EQ(outline(tree).back(), c.more);
  }
  // Each more row lists the batch after the one before it; the last batch may be short.
  auto tree = tree_of(number_array(250), true);
  // Batch 1 adds children 100 to 199, so the rows are 1 + 200 + 1 and 50 remain for batch 2. Once
  // that is listed too, 251 rows stand without a more row.
  tree.show_batch("$", 1);
  EXPECT_EQ(outline(tree).size(), 202u);
  EXPECT_EQ(outline(tree).back(), "$ 1 +50>2");
  tree.show_batch("$", 2);
  EXPECT_EQ(outline(tree).size(), 251u);
  EXPECT_EQ(outline(tree).back(), "$[249] 1 ");
  // Collapsing everything also forgets the batches opened before, so the list is back to its first
  // 100 children and 150 are left over.
  tree.collapse_all();
  EXPECT_EQ(outline(tree).back(), "$ 1 +150>1");
}

// Levels 0 to the cap are listed, hence cap + 1 rows. The 60 nested arrays go deeper than both
// caps, so the last row is a truncated container that still reports its one child.
TEST(TreeRows, DepthCapTruncatesAndNeverExpands) {
  struct {
    bool performance;
    std::size_t cap;
  } const cases[] = {{false, 40}, {true, 8}};
  for (const auto& c : cases) {
    auto tree = tree_of(nested_arrays(60), c.performance);
    tree.expand_all();
    const auto rows = outline(tree);
    ASSERT_EQ(rows.size(), c.cap + 1);
    EXPECT_EQ(rows.back().substr(rows.back().rfind(' ') + 1), "C#1T");
    // The path is taken out before the calls, and neither of them may open the truncated row, so
    // the row count has to stay the same.
    const std::string last = describe(tree.rows(), c.cap).path;
    tree.toggle(last);
    tree.expand(last);
    EXPECT_EQ(tree.rows().size(), c.cap + 1);
  }
}

// A plain name follows a dot, while a key with a space or an apostrophe goes into quoted brackets
// with the apostrophe escaped. The doubled backslash in these literals is a single one in the
// path.
TEST(TreeRows, QuotedPathsForOddKeys) {
  auto tree = tree_of(R"({"first name":{"it's":[true]},"a":{"it's":1}})");
  tree.expand_all();
  EXPECT_EQ(outline(tree), (lines{"$ 0 C#2E", "$['first name'] 1 C#1E", "$['first name']['it\\'s'] 2 C#1E",
                                  "$['first name']['it\\'s'][0] 3 ", "$.a 1 C#1E", "$.a['it\\'s'] 2 "}));
}

// The query is trimmed and its case ignored. $.users[0] has a matching member, so age is listed
// beside it, but $.users[1] leads to no match and is left out, although the count of $.users stays
// 2.
TEST(TreeSearch, ListsTheBranchOfAMatchWithItsSiblings) {
  auto tree = tree_of(kUsers);
  tree.set_search("  ALICE ");
  EXPECT_EQ(outline(tree), (lines{"$ 0 C#1E", "$.users 1 C#2E", "$.users[0] 2 C#2E", "$.users[0].name 3 M",
                                  "$.users[0].age 3 "}));
  // Clearing the search removes the marks and the filter but keeps what the search had opened.
  // $.users[1] comes back closed, because no match ever opened it.
  tree.set_search("");
  EXPECT_EQ(outline(tree), (lines{"$ 0 C#1E", "$.users 1 C#2E", "$.users[0] 2 C#2E", "$.users[0].name 3 ",
                                  "$.users[0].age 3 ", "$.users[1] 2 C#1"}));
}

// The key of an array element is its index, so "1" finds $[1] although its value is true. The root
// goes by the key "root" and can match without any child being listed. With no match at all, even
// the root row disappears.
TEST(TreeSearch, MatchesKeysIndexesAndPrimitiveTexts) {
  struct {
    const char* query;
    lines rows;
  } const cases[] = {
      {"null", {"$ 0 C#3E", "$[0] 1 M", "$[1] 1 ", "$[2] 1 C#1E", "$[2].x 2 M"}},
      {"1", {"$ 0 C#3E", "$[0] 1 ", "$[1] 1 M", "$[2] 1 C#1"}},
      {"tru", {"$ 0 C#3E", "$[0] 1 ", "$[1] 1 M", "$[2] 1 C#1"}},
      {"root", {"$ 0 C#3EM"}},
      {"zzz", {}},
  };
  for (const auto& c : cases) {
    auto tree = tree_of(R"([null,true,{"x":null}])");
    tree.set_search(c.query);
    EXPECT_EQ(outline(tree), c.rows) << c.query;
  }
  // The search runs on the text a number is shown with, so 1e21 in the source is found as 1e+21.
  auto numbers = tree_of(R"({"n":[1e21,0.5,-0]})");
  numbers.set_search("1e+21");
  EXPECT_EQ(outline(numbers), (lines{"$ 0 C#1E", "$.n 1 C#3E", "$.n[0] 2 M", "$.n[1] 2 ", "$.n[2] 2 "}));
}

// Lower-casing has to work on whole characters, both in a key and in a value. All three members
// are listed, since a match directly below the root brings in its siblings, which makes 4 rows.
TEST(TreeSearch, FoldsCaseBeyondAscii) {
  auto tree = tree_of(R"({"ÉCOLE":1,"b":"STRASSE","c":"ǅ"})");
  tree.set_search("école");
  EXPECT_EQ(outline(tree).size(), 4u);
  EXPECT_EQ(outline(tree)[1], "$['ÉCOLE'] 1 M");
  tree.set_search("ǆ");
  EXPECT_EQ(outline(tree)[3], "$.c 1 M");
}

namespace {

// Records where only some lead to a match: the cap counts the shown ones.
std::string records(int n, const std::vector<int>& hits) {
  // records(2, {1}) gives [{"id":0,"tag":"hay"},{"id":1,"tag":"needle"}]. An open record takes
  // three rows: itself, id and tag.
  std::string out = "[";
  for (int i = 0; i < n; ++i) {
    const bool hit = std::find(hits.begin(), hits.end(), i) != hits.end();
    out += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"tag":")" + (hit ? "needle" : "hay") + "\"}";
  }
  return out + "]";
}

// The end is left out, so every(50, 300) gives the 250 numbers from 50 to 299.
std::vector<int> every(int from, int to) {
  std::vector<int> out;
  for (int i = from; i < to; ++i) out.push_back(i);
  return out;
}

}  // namespace

// Two hits at 150 and 250 both fit, although they lie past the 100th child, because only shown
// records use up the cap. With 250 hits, 100 are listed and 150 wait; with exactly 100 there is no
// more row.
TEST(TreeSearch, SkipsChildrenWithoutAMatchBeforeTheCap) {
  struct {
    std::vector<int> hits;
    std::size_t rows;   // root, shown records with their two members, more row
    std::string last;
  } const cases[] = {
      {{150, 250}, 1 + 2 * 3, "$[250].tag 2 M"},
      {every(50, 300), 1 + 100 * 3 + 1, "$ 1 +150>1"},
      {every(0, 100), 1 + 100 * 3, "$[99].tag 2 M"},
  };
  for (const auto& c : cases) {
    auto tree = tree_of(records(300, c.hits), true);
    tree.set_search("needle");
    const auto rows = outline(tree);
    EXPECT_EQ(rows.size(), c.rows);
    EXPECT_EQ(rows.back(), c.last);
    // Matches hidden behind a more row are counted as well.
    EXPECT_EQ(tree.match_count(), c.hits.size());
  }
  // The next batch of the filtered list starts after the 100th shown record.
  auto tree = tree_of(records(300, every(50, 300)), true);
  tree.set_search("needle");
  tree.show_batch("$", 1);
  const auto rows = outline(tree);
  // The root and 100 records of three rows fill rows 0 to 300, so row 301 starts the second batch.
  // Its first record is the 101st hit, 50 + 100 = 150.
  EXPECT_EQ(rows[301], "$[150] 1 C#2E");
  EXPECT_EQ(rows.back(), "$ 1 +50>2");
}

// The matches are $.a.x, $.hit, $.hit[1] and $.b, in that order. The starting place need not
// match: from $.c the step forward wraps to the first, and from $.a the step backward wraps to the
// last. A path that does not exist leads forward to the first match, and ordinals count from 1.
TEST(TreeSearch, StepsThroughMatchesInDocumentOrder) {
  auto tree = tree_of(R"({"a":{"x":"hit"},"hit":[1,"hit"],"b":"hit","c":{}})");
  tree.set_search("hit");
  struct {
    const char* from;
    bool forward;
    const char* match;
    std::size_t ordinal;
  } const cases[] = {
      {"$", true, "$.a.x", 1},        {"$.a.x", true, "$.hit", 2},    {"$.hit", true, "$.hit[1]", 3},
      {"$.hit[1]", true, "$.b", 4},   {"$.b", true, "$.a.x", 1},      {"$.c", true, "$.a.x", 1},
      {"$.a.x", false, "$.b", 4},     {"$.hit[1]", false, "$.hit", 2}, {"$.hit", false, "$.a.x", 1},
      {"$.a", false, "$.b", 4},       {"$.nope", true, "$.a.x", 1},
  };
  for (const auto& c : cases) {
    const auto step = tree.step_match(c.from, c.forward);
    ASSERT_TRUE(step) << c.from;
    EXPECT_EQ(step->match, c.match) << c.from << (c.forward ? " forward" : " backward");
    EXPECT_EQ(step->ordinal, c.ordinal) << c.from;
    EXPECT_EQ(step->count, 4u);
  }
  tree.set_search("zzz");
  EXPECT_FALSE(tree.step_match("$", true));
}

TEST(TreeSearch, StepRevealsAMatchPastTheCapAndBeyondTheDepthCap) {
  // $[150] is reached by opening the batch that holds it, with a more row for the gap.
  auto tree = tree_of(records(300, {5, 150}), true);
  tree.set_search("needle");
  // Closing $[5] hides the row the step starts from. The step works from the place in the document
  // rather than from a visible row, and it opens the way to its target only, so $[5] stays closed
  // afterwards.
  tree.toggle("$[5]");
  const auto step = tree.step_match("$[5].tag", true);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->match, "$[150].tag");
  EXPECT_EQ(step->shown, "$[150].tag");
  EXPECT_EQ(step->ordinal, 2u);
  EXPECT_TRUE(tree.row_of("$[150].tag"));
  EXPECT_EQ(outline(tree)[1], "$[5] 1 C#2");

  // The match lies directly below the root, so all 300 children are listed and the cap counts each
  // of them. Batch 0 covers 0 to 99 and batch 2 covers 200 to 299, with a more row for the 100
  // between. $[200] is therefore row 102, and $[250] is row 152.
  auto shown_in_full = tree_of(number_array(300), true);
  shown_in_full.set_search("250");
  shown_in_full.step_match("$", true);
  const auto rows = outline(shown_in_full);
  EXPECT_EQ(rows.size(), 1u + 100 + 1 + 100);
  EXPECT_EQ(rows[101], "$ 1 +100>1");
  EXPECT_EQ(rows[102], "$[200] 1 ");
  EXPECT_EQ(rows[152], "$[250] 1 M");
  EXPECT_EQ(*shown_in_full.row_of("$[250]"), 152u);

  // Deeper than the depth cap, the truncated container that holds the match is shown.
  auto deep = tree_of(R"([[[[[[[[[["deep"]]]]]]]]]])", true);
  // The match is at level 10 and the cap is 8, so match and shown differ: the row to show is the
  // ancestor at level 8.
  deep.set_search("deep");
  const auto capped = deep.step_match("$", true);
  ASSERT_TRUE(capped);
  EXPECT_EQ(capped->match, "$[0][0][0][0][0][0][0][0][0][0]");
  EXPECT_EQ(capped->shown, "$[0][0][0][0][0][0][0][0]");
  EXPECT_TRUE(deep.row_of(capped->shown));
}

// Open and closed state belongs to paths, not to values. In the new document $.a.b stays closed
// and $.d stays open, while $.a.e is a path not seen before and starts closed. Collapsing
// everything leaves the root open.
TEST(TreeExpansion, ExpandAllThenCollapseAllThenSurvivesANewDocument) {
  auto tree = tree_of(R"({"a":{"b":{"c":1}},"d":[[]]})");
  tree.expand_all();
  EXPECT_EQ(outline(tree), (lines{"$ 0 C#2E", "$.a 1 C#1E", "$.a.b 2 C#1E", "$.a.b.c 3 ", "$.d 1 C#1E",
                                  "$.d[0] 2 C#0E"}));
  tree.toggle("$.a.b");
  tree.set_document(doc_of(R"({"a":{"b":{"c":2},"e":{}},"d":[[]]})"));
  EXPECT_EQ(outline(tree), (lines{"$ 0 C#2E", "$.a 1 C#2E", "$.a.b 2 C#1", "$.a.e 2 C#0", "$.d 1 C#1E",
                                  "$.d[0] 2 C#0E"}));
  tree.collapse_all();
  EXPECT_EQ(outline(tree), (lines{"$ 0 C#2E", "$.a 1 C#2", "$.d 1 C#1"}));
}

// The count goes 42 levels deep, so 45 nested arrays give 42 nodes, while the depth is still
// measured in full as 44. The limit of 50000 is not an exact maximum: the last document has 1 + 1
// + 49997 + 1 + 3 + 1 = 50004 nodes and is counted as 50003.
TEST(TreeMeasures, NodeCountStopsAtItsLimits) {
  struct {
    std::string doc;
    std::size_t nodes;
    std::size_t depth;
  } const cases[] = {
      {"5", 1, 0},
      {"[]", 1, 0},
      {R"({"a":{"b":1}})", 3, 2},
      {nested_arrays(45), 42, 44},
      {number_array(60000), 50000, 1},
      {"[" + number_array(49997) + ",[1,2,3],7]", 50003, 2},
  };
  for (const auto& c : cases) {
    const auto doc = doc_of(c.doc);
    // Only the start of the text goes into a failure message, as some of these documents have tens
    // of thousands of elements.
    EXPECT_EQ(node_count(doc.root()), c.nodes) << c.doc.substr(0, 40);
    EXPECT_EQ(depth(doc.root()), c.depth) << c.doc.substr(0, 40);
  }
}

// A label is the bare key without quotes and escapes, or the index in brackets, while a target is
// the full path up to that crumb. Text that is not a path still gives one crumb.
TEST(TreeTexts, BreadcrumbAndCopies) {
  const auto crumbs = breadcrumb("$.a['it\\'s'][2]");
  ASSERT_EQ(crumbs.size(), 4u);
  const lines labels = {crumbs[0].label, crumbs[1].label, crumbs[2].label, crumbs[3].label};
  const lines targets = {crumbs[0].target, crumbs[1].target, crumbs[2].target, crumbs[3].target};
  EXPECT_EQ(labels, (lines{"$", "a", "it's", "[2]"}));
  EXPECT_EQ(targets, (lines{"$", "$.a", "$.a['it\\'s']", "$.a['it\\'s'][2]"}));
  EXPECT_EQ(breadcrumb("not a path").size(), 1u);

  const auto doc = doc_of(R"({"s":"a\"b\n","o":{"k":[1]}})");
  // A string is copied as its raw characters, with a real line break and no quotes. Containers and
  // snippets are copied as JSON indented by two spaces, where the same string is escaped again.
  EXPECT_EQ(*copy_value_text(*doc.root().find("s")), "a\"b\n");
  EXPECT_EQ(*copy_value_text(*doc.root().find("o")), "{\n  \"k\": [\n    1\n  ]\n}");
  EXPECT_EQ(*copy_snippet_text("0", *doc.root().find("s")), "{\n  \"0\": \"a\\\"b\\n\"\n}");
  EXPECT_EQ(*copy_snippet_text("root", doc.root().find("o")->members()[0].value()), "{\n  \"root\": [\n    1\n  ]\n}");
}

TEST(TreeJson, WindowCarriesTheInfoBar) {
  auto tree = tree_of(kUsers);
  // The first search opens the way to Alice, and that stays open for the later windows, where the
  // six rows and the selected row 5 depend on it. The second finds nothing, so the rows vanish
  // while the node count, depth and breadcrumb remain.
  tree.set_search("alice");
  tree.set_search("zzz");
  const auto empty = tree_window_document(tree, 0, 50, "$.users");
  EXPECT_EQ(json::write(empty.root(), json::layout::compact),
            R"({"rows":[],"start":0,"rowCount":0,"nodeCount":7,"depth":3,"depthCap":40,"hasResults":false,"matchCount":0,)"
            R"("selectedRow":null,"selectedType":"undefined","breadcrumb":[{"label":"$","target":"$"},)"
            R"({"label":"users","target":"$.users"}]})");
  tree.set_search("");
  const auto window = tree_window_document(tree, 1, 1, "$.users[1]");
  const json::value& root = window.root();
  EXPECT_EQ(json::write(root.find("rows")->items()[0], json::layout::compact),
            R"({"id":"$.users","keyName":"users","path":"$.users","level":1,"isComplex":true,"isExpanded":true,)"
            R"("childCount":2,"truncated":false,"matchesSearch":false,"type":"array"})");
  EXPECT_EQ(root.find("rowCount")->as_number(), 6);
  EXPECT_EQ(root.find("selectedRow")->as_number(), 5);
  EXPECT_EQ(root.find("selectedType")->as_string(), "object");
  const auto leaf = tree_window_document(tree, 3, 1, "$");
  EXPECT_EQ(leaf.root().find("rows")->items()[0].find("text")->as_string(), "\"Alice\"");
  // Row 0 is the root and rows 1 to 100 are the first batch, so the more row is row 101, with 150
  // - 100 = 50 children left.
  auto capped = tree_of(number_array(150), true);
  const auto more = tree_window_document(capped, 101, 1, "$");
  EXPECT_EQ(json::write(more.root().find("rows")->items()[0], json::layout::compact),
            R"({"id":"$ more 1","kind":"more","path":"$","level":1,"moreCount":50,"batch":1})");
}

// Expanding everything still lists only levels 0 to 40, which makes 41 rows, while the depth is
// measured down to the innermost array.
TEST(TreeHostile, DeepAndWideDocumentsStayIterative) {
  // The parser stops at its depth limit; everything up to it must walk without recursion.
  auto deep = tree_of(nested_arrays(static_cast<int>(json::kMaxDepth)));
  deep.set_search("x");
  EXPECT_TRUE(deep.rows().empty());
  deep.set_search("");
  deep.expand_all();
  EXPECT_EQ(deep.depth(), json::kMaxDepth - 1);
  EXPECT_EQ(deep.rows().size(), 41u);
  auto wide = tree_of(number_array(2000000), true);
  wide.set_search("1999999");
  auto rows = outline(wide);
  ASSERT_EQ(rows.size(), 102u);
  EXPECT_EQ(rows[0], "$ 0 C#2000000E");
  EXPECT_EQ(rows[101], "$ 1 +1999900>1");
  // The match is in the last batch of 100. Opening it takes 100 off the 1999900 unlisted children
  // and adds 100 rows below the more row, so the match ends up as row 201 of 202.
  const auto step = wide.step_match("$", true);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->match, "$[1999999]");
  rows = outline(wide);
  ASSERT_EQ(rows.size(), 202u);
  EXPECT_EQ(rows[101], "$ 1 +1999800>1");
  EXPECT_EQ(rows[201], "$[1999999] 1 M");
}
