// The engine's side of the graph and node views: building the graph of a document of about
// 20,000 nodes (and writing it as the bridge sends it), and building the node view's cards
// of a 100 MB document with its uncut count. Prints one JSON line; times are the best of
// the runs and exclude making and parsing the documents.
// Usage: bench_graph_views [runs]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/views/cards/card_builder.h"
#include "engine/views/cards/card_json.h"
#include "engine/views/graph/graph_json.h"
#include "engine/views/graph/graph_model.h"

namespace {

using namespace vellumtide;
using clock_type = std::chrono::steady_clock;

// {"rows": [{"id", "name", "price", "ok", "note", "tags": [..2], "owner": {"id", "city"}}, ...]}
std::string records(std::size_t count) {
  std::string text = "{\"rows\":[";
  for (std::size_t i = 0; i < count; ++i) {
    if (i) text += ',';
    text += "{\"id\":" + std::to_string(i) + ",\"name\":\"item " + std::to_string(i) +
            "\",\"price\":" + std::to_string(i * 0.25) + ",\"ok\":" + (i % 2 ? "true" : "false") +
            ",\"note\":null,\"tags\":[\"a\",\"b\"],\"owner\":{\"id\":" + std::to_string(i % 97) + ",\"city\":\"Oslo\"}}";
  }
  return text + "]}";
}

json::document parsed(const std::string& text) {
  auto doc = json::parse(text);
  if (!doc) {
    std::fprintf(stderr, "%s\n", doc.error().message.c_str());
    std::exit(2);
  }
  return std::move(*doc);
}

double best_ms(int runs, const std::function<void()>& work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto start = clock_type::now();
    work();
    best = std::min(best, std::chrono::duration<double, std::milli>(clock_type::now() - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;

  // 12 nodes per record at depth 5, plus the root and the list: 19,994 nodes.
  const json::document graph_doc = parsed(records(1666));
  std::size_t graph_nodes = 0;
  std::size_t graph_bytes = 0;
  const double graph_ms = best_ms(runs, [&] {
    const graph::graph g = graph::build_graph(graph_doc.root(), graph::kDefaultDepthLimit, graph::kMaxDrawnNodes);
    graph_nodes = g.nodes.size();
    graph_bytes = json::write(graph::graph_document(g).root(), json::layout::compact).size();
  });

  const std::string big = records(825000);
  const json::document cards_doc = parsed(big);
  std::size_t cards = 0;
  std::size_t total = 0;
  const double cards_ms = best_ms(runs, [&] {
    const cards::diagram d = cards::build_diagram(cards_doc.root());
    cards = d.cards.size();
    total = d.total_nodes;
    (void)json::write(cards::diagram_document(d).root(), json::layout::compact);
  });

  std::printf(
      "{\"graphNodes\": %zu, \"graphReplyBytes\": %zu, \"graphBuildAndWriteMs\": %.2f, "
      "\"cardsDocumentMB\": %.1f, \"cardsShown\": %zu, \"cardsTotal\": %zu, \"cardsBuildCountAndWriteMs\": %.2f}\n",
      graph_nodes, graph_bytes, graph_ms, big.size() / 1048576.0, cards, total, cards_ms);
  return 0;
}
