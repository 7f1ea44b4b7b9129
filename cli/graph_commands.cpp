// graph and cards: the graph view's nodes and links and the node view's cards from a
// terminal, built by the same models the views draw.

#include <charconv>
#include <iostream>
#include <optional>
#include <string>

#include "cli/command.h"
#include "cli/input.h"
#include "cli/output.h"
#include "engine/views/cards/card_builder.h"
#include "engine/views/cards/card_json.h"
#include "engine/views/cards/card_search.h"
#include "engine/views/graph/graph_json.h"
#include "engine/views/graph/graph_model.h"

namespace vellumtide::cli {

namespace {

// Accepts the text only if all of it is a number. from_chars takes no sign or leading space for an
// unsigned type, so "-1" and "+3" fail, and "3x" parses as 3 but stops before the end, which the
// comparison with end catches.
std::optional<std::size_t> read_depth(std::string_view text) {
  std::size_t depth = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), depth);
  if (ec != std::errc() || end != text.data() + text.size() || depth < graph::kMinDepthLimit) {
    print_error("--depth needs a whole number of at least 1, not '" + std::string(text) + "'");
    return std::nullopt;
  }
  return depth;
}

}  // namespace

int run_graph(const arguments& args) {
  // The default goes through the same check as a typed value. Keep this as one expression: the
  // temporary string from to_string lives until read_depth returns, and a view of it stored first
  // could dangle.
  const auto depth = read_depth(args.value("--depth", std::to_string(graph::kDefaultDepthLimit)));
  if (!depth) return kExitUsage;
  int status = kExitOk;
  const auto doc = read_json_input(args.operand(), status);
  if (!doc) return status;
  return print_indented(graph::graph_document(graph::build_graph(doc->root(), *depth)).root(), "The graph");
}

int run_cards(const arguments& args) {
  int status = kExitOk;
  const auto doc = read_json_input(args.operand(), status);
  if (!doc) return status;
  cards::diagram diagram = cards::build_diagram(doc->root());
  // Works on the built diagram in place, so it has to run before diagram_document turns the
  // diagram into JSON.
  cards::highlight(diagram, args.value("--search"));
  return print_indented(cards::diagram_document(diagram).root(), "The cards");
}

}  // namespace vellumtide::cli
