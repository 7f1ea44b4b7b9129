// The graph view's and the node view's models of a document handle.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/json/builder.h"
#include "engine/views/cards/card_builder.h"
#include "engine/views/cards/card_json.h"
#include "engine/views/cards/card_search.h"
#include "engine/views/graph/graph_json.h"
#include "engine/views/graph/graph_model.h"
#include "host/bridge/methods/document_access.h"

namespace vellumtide::host {

namespace {

// The depth slider's value; anything else falls back into its range.
std::size_t depth_of(const json::value& params) {
  const json::value* depth = params.find("depth");
  if (depth == nullptr || !depth->is_number() || !std::isfinite(depth->as_number())) return graph::kDefaultDepthLimit;
  const double clamped = std::clamp(depth->as_number(), double(graph::kMinDepthLimit), double(graph::kMaxDepthLimit));
  return static_cast<std::size_t>(clamped);
}

std::string_view query_of(const json::value& params) {
  const json::value* query = params.find("query");
  return query != nullptr ? query->as_string() : std::string_view{};
}

}  // namespace

void add_graph_methods(method_table& table, bridge_services& services) {
  table.add("engine.graph", [&services](bridge_call& call, bridge_done done) {
    answer_from_document(services, call, std::move(done), [](const json::document& doc, const json::value& params) {
      return result<json::document>(
          graph::graph_document(graph::build_graph(doc.root(), depth_of(params), graph::kMaxDrawnNodes)));
    });
  });
  table.add("engine.cards", [&services](bridge_call& call, bridge_done done) {
    answer_from_document(services, call, std::move(done), [](const json::document& doc, const json::value&) {
      return result<json::document>(cards::diagram_document(cards::build_diagram(doc.root())));
    });
  });
  // Ids of the matching cards in creation order; the cards are rebuilt (without the uncut
  // count), which the caps keep cheap.
  table.add("engine.cards_search", [&services](bridge_call& call, bridge_done done) {
    answer_from_document(services, call, std::move(done), [](const json::document& doc, const json::value& params) {
      cards::diagram diagram = cards::build_cards(doc.root());
      cards::highlight(diagram, query_of(params));
      json::document_builder b;
      std::vector<json::value> ids;
      for (const cards::card& c : diagram.cards)
        if (c.highlighted) ids.push_back(b.string(c.id));
      const json::value list = b.array(ids);
      return result<json::document>(std::move(b).finish(list));
    });
  });
}

}  // namespace vellumtide::host
