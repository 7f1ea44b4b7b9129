// The graph view's model: nodes in visiting order with plain-form paths, links, the depth
// limit, statistics, and documents too deep or wide to draw whole.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/views/graph/graph_json.h"
#include "engine/views/graph/graph_model.h"

using namespace vellumtide;

namespace {

// Documents are parsed from text, turned into a graph by build_graph with a depth limit and
// sometimes a node budget, and checked as compact JSON or field by field. The depth limit decides
// which containers are opened, while the budget cuts what is left and makes the graph report how
// large it would have been. The case table pins the exact output for small documents, and the
// later tests use generated or regular ones whose node counts can be worked out by hand.
json::document parsed(const std::string& text) {
  auto doc = json::parse(text);
  EXPECT_TRUE(doc.ok()) << text;
  return std::move(*doc);
}

// Passes no node budget, so the cases show the effect of the depth limit alone.
std::string graph_text(const std::string& text, std::size_t depth) {
  const json::document doc = parsed(text);
  return json::write(graph::graph_document(graph::build_graph(doc.root(), depth)).root(), json::layout::compact);
}

struct graph_case {
  const char* name;
  const char* document;
  // Levels opened below the root: 1 gives the root and its direct children.
  std::size_t depth;
  const char* expected;
};

// The root counts as type "root" whatever it holds, so its real type is missing from typeCounts.
// Plain paths don't escape keys: the member "a.b" gets $.a.b, the same text a member b inside a
// would get, and an empty key leaves "$." with nothing after the dot. Containers have no value
// field, while a null has one that holds null.
const graph_case kCases[] = {
    {"two numbers", "[4,5]", 5,
     R"({"nodes":[{"id":"node_0","name":"root","type":"root","path":"$","depth":0,"childCount":2},)"
     R"({"id":"node_1","name":"[0]","type":"number","value":4,"path":"$[0]","depth":1,"childCount":0},)"
     R"({"id":"node_2","name":"[1]","type":"number","value":5,"path":"$[1]","depth":1,"childCount":0}],)"
     R"("links":[{"source":"node_0","target":"node_1","key":"[0]"},{"source":"node_0","target":"node_2","key":"[1]"}],)"
     R"("stats":{"totalNodes":3,"totalLinks":2,"typeCounts":{"root":1,"number":2},"maxDepth":1}})"},
    {"a primitive document is the root and carries its value", R"("hi")", 5,
     R"({"nodes":[{"id":"node_0","name":"root","type":"root","value":"hi","path":"$","depth":0,"childCount":0}],)"
     R"("links":[],"stats":{"totalNodes":1,"totalLinks":0,"typeCounts":{"root":1},"maxDepth":0}})"},
    {"depth 1 keeps the child counts of containers it does not open", R"({"a":{"b":{"c":1}},"n":[null,[]]})", 1,
     R"({"nodes":[{"id":"node_0","name":"root","type":"root","path":"$","depth":0,"childCount":2},)"
     R"({"id":"node_1","name":"a","type":"object","path":"$.a","depth":1,"childCount":1},)"
     R"({"id":"node_2","name":"n","type":"array","path":"$.n","depth":1,"childCount":2}],)"
     R"("links":[{"source":"node_0","target":"node_1","key":"a"},{"source":"node_0","target":"node_2","key":"n"}],)"
     R"("stats":{"totalNodes":3,"totalLinks":2,"typeCounts":{"root":1,"object":1,"array":1},"maxDepth":1}})"},
    {"depth first, keys unescaped in plain paths, types in the order first met",
     R"({"x y":{"it's":[true]},"a.b":null,"":"s"})", 5,
     R"({"nodes":[{"id":"node_0","name":"root","type":"root","path":"$","depth":0,"childCount":3},)"
     R"({"id":"node_1","name":"x y","type":"object","path":"$.x y","depth":1,"childCount":1},)"
     R"({"id":"node_2","name":"it's","type":"array","path":"$.x y.it's","depth":2,"childCount":1},)"
     R"({"id":"node_3","name":"[0]","type":"boolean","value":true,"path":"$.x y.it's[0]","depth":3,"childCount":0},)"
     R"({"id":"node_4","name":"a.b","type":"null","value":null,"path":"$.a.b","depth":1,"childCount":0},)"
     R"({"id":"node_5","name":"","type":"string","value":"s","path":"$.","depth":1,"childCount":0}],)"
     R"("links":[{"source":"node_0","target":"node_1","key":"x y"},{"source":"node_1","target":"node_2","key":"it's"},)"
     R"({"source":"node_2","target":"node_3","key":"[0]"},{"source":"node_0","target":"node_4","key":"a.b"},)"
     R"({"source":"node_0","target":"node_5","key":""}],)"
     R"("stats":{"totalNodes":6,"totalLinks":5,)"
     R"("typeCounts":{"root":1,"object":1,"array":1,"boolean":1,"null":1,"string":1},"maxDepth":3}})"},
};

class GraphCases : public testing::TestWithParam<graph_case> {};

TEST_P(GraphCases, BuildsNodesLinksAndStats) {
  EXPECT_EQ(graph_text(GetParam().document, GetParam().depth), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Graph, GraphCases, testing::ValuesIn(kCases));

// The innermost array is empty, so nested_arrays(2) is "[[]]": two arrays, one of them the root.
std::string nested_arrays(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

}  // namespace

TEST(GraphModel, DepthLimitBoundsADeepDocument) {
  const json::document doc = parsed(nested_arrays(json::kMaxDepth));
  const graph::graph g = graph::build_graph(doc.root(), graph::kMaxDepthLimit);
  // The root sits at depth 0, so a limit of n on a single chain gives n + 1 nodes.
  ASSERT_EQ(g.nodes.size(), graph::kMaxDepthLimit + 1);
  EXPECT_EQ(g.stats.max_depth, graph::kMaxDepthLimit);
  // The last node is not opened, yet it still reports the one child it has in the document.
  EXPECT_EQ(g.nodes.back().child_count, 1u);
  std::string deepest = "$";
  for (std::size_t i = 0; i < graph::kMaxDepthLimit; ++i) deepest += "[0]";
  EXPECT_EQ(g.nodes.back().path, deepest);
  // Any limit is safe: the walk keeps no native stack per level.
  EXPECT_EQ(graph::build_graph(doc.root(), json::kMaxDepth * 2).nodes.size(), json::kMaxDepth);
}

TEST(GraphModel, WideDocumentGetsOneNodePerElement) {
  std::string text = "[";
  for (int i = 0; i < 100000; ++i) text += i ? ",{}" : "{}";
  text += "]";
  const json::document doc = parsed(text);
  const graph::graph g = graph::build_graph(doc.root(), 1);
  ASSERT_EQ(g.nodes.size(), 100001u);
  // Nodes are numbered from the root at 0, so element i is node i + 1: the last element is named
  // [99999], but its link points to 100000.
  EXPECT_EQ(g.nodes.back().name, "[99999]");
  EXPECT_EQ(g.links.back().source, 0u);
  EXPECT_EQ(g.links.back().target, 100000u);
  EXPECT_FALSE(g.truncated);
  // The same document and depth, now with a node budget. The statistics describe the nodes kept,
  // hence one link fewer than nodes.
  const graph::graph drawn = graph::build_graph(doc.root(), 1, graph::kMaxDrawnNodes);
  EXPECT_EQ(drawn.nodes.size(), graph::kMaxDrawnNodes);
  EXPECT_EQ(drawn.stats.total_links, graph::kMaxDrawnNodes - 1);
  EXPECT_TRUE(drawn.truncated);
  // Even depth 1 is too wide: no depth shows the whole graph.
  EXPECT_NE(json::write(graph::graph_document(drawn).root(), json::layout::compact)
                .find(R"(},"truncated":true,"uncutNodes":100001,"wholeDepth":0})"),
            std::string::npos);
}

// Sizes add up over the levels: 1, 1 + 3 = 4, 4 + 12 = 16 and 16 + 24 = 40. The index into
// graph_sizes is the depth limit.
TEST(GraphModel, CutGraphNamesTheDeepestLimitThatFits) {
  // 3 nodes at depth 1, 3 × 4 at depth 2, 3 × 4 × 2 at depth 3.
  const json::document doc = parsed(R"({"a":[[1,2],[3,4],[5,6],[7,8]],"b":[[1,2],[3,4],[5,6],[7,8]],"c":[[1,2],[3,4],[5,6],[7,8]]})");
  EXPECT_EQ(graph::graph_sizes(doc.root(), 3), (std::vector<std::size_t>{1, 4, 16, 40}));
  struct cut_case {
    std::size_t depth, budget;
    bool truncated;
    std::size_t uncut, whole_depth;
  };
  // A budget equal to the size still fits, so 40 cuts nothing and leaves both report fields at 0.
  // With 39 the deepest whole level is 2 (16 nodes), with 15 it is 1 (4 nodes), and with 3 it is
  // 0, the root alone. In the last case the uncut count is 16, not 40, because it is taken at the
  // requested depth of 2.
  for (const cut_case c : {cut_case{3, 40, false, 0, 0}, cut_case{3, 39, true, 40, 2}, cut_case{3, 15, true, 40, 1},
                           cut_case{3, 3, true, 40, 0}, cut_case{2, 10, true, 16, 1}}) {
    const graph::graph g = graph::build_graph(doc.root(), c.depth, c.budget);
    EXPECT_EQ(g.truncated, c.truncated) << c.depth << " " << c.budget;
    EXPECT_EQ(g.uncut_nodes, c.uncut) << c.depth << " " << c.budget;
    EXPECT_EQ(g.whole_depth, c.whole_depth) << c.depth << " " << c.budget;
  }
}
