// graph and cards: the graph view's nodes and links and the node view's cards from a
// terminal, built by the same models the views draw.

#include <array>
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <variant>

#include "cli/command.h"
#include "cli/input.h"
#include "cli/option_values.h"
#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/views/cards/card_builder.h"
#include "engine/views/cards/card_json.h"
#include "engine/views/cards/card_search.h"
#include "engine/views/graph/graph_json.h"
#include "engine/views/graph/graph_model.h"

namespace vellumtide::cli {

namespace {

// The parsed input, or the exit status: unreadable input is a usage error, invalid JSON an
// action that did not apply.
std::variant<json::document, int> read_document(std::string_view operand) {
  const auto text = read_input(operand);
  if (!text) return kExitUsage;
  auto doc = json::parse(*text);
  if (!doc) {
    print_error(doc.error().message);
    return kExitNotApplied;
  }
  return std::move(*doc);
}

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

int run_graph(std::span<const std::string_view> args) {
  static constexpr std::array<std::string_view, 1> kOptions{"--depth"};
  const auto parsed = split_option_values(args, kOptions);
  if (!parsed) return kExitUsage;
  const auto depth = read_depth(parsed->get("--depth", std::to_string(graph::kDefaultDepthLimit)));
  if (!depth) return kExitUsage;
  const auto doc = read_document(parsed->operand);
  if (const int* status = std::get_if<int>(&doc)) return *status;
  const json::value& root = std::get<json::document>(doc).root();
  const json::document out = graph::graph_document(graph::build_graph(root, *depth));
  std::cout << json::write(out.root(), json::layout::indented) << '\n';
  return kExitOk;
}

int run_cards(std::span<const std::string_view> args) {
  static constexpr std::array<std::string_view, 1> kOptions{"--search"};
  const auto parsed = split_option_values(args, kOptions);
  if (!parsed) return kExitUsage;
  const auto doc = read_document(parsed->operand);
  if (const int* status = std::get_if<int>(&doc)) return *status;
  const json::value& root = std::get<json::document>(doc).root();
  cards::diagram diagram = cards::build_diagram(root);
  cards::highlight(diagram, parsed->get("--search", ""));
  const json::document out = cards::diagram_document(diagram);
  std::cout << json::write(out.root(), json::layout::indented) << '\n';
  return kExitOk;
}

}  // namespace vellumtide::cli
