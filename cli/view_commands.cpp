// stats, tree and table: the views' models from a terminal, each printed as one JSON document.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/input.h"
#include "cli/output.h"
#include "engine/views/location/location.h"
#include "engine/views/stats/json_stats.h"
#include "engine/views/table/table_model.h"
#include "engine/views/tree/tree_json.h"
#include "engine/views/tree/tree_state.h"

namespace vellumtide::cli {

// The reader sets status when it returns no document, so that status is passed on as it stands.
// Otherwise the statistics are computed from the root and printed as a document of their own.
int run_stats(const arguments& args) {
  int status = kExitOk;
  const auto doc = read_json_input(args.operand(), status);
  if (!doc) return status;
  // The single value null is no document: there are no statistics to show.
  if (doc->root().is_null()) {
    std::cout << "null\n";
    return kExitOk;
  }
  return print_indented(views::stats::stats_document(views::stats::compute_stats(doc->root())).root(), "The statistics");
}

int run_tree(const arguments& args) {
  int status = kExitOk;
  auto doc = read_json_input(args.operand(), status);
  if (!doc) return status;
  // The tree takes the document over, so doc must not be used after this line.
  views::tree::tree_state tree(std::move(doc));
  tree.set_performance_mode(args.has("--performance"));
  if (args.has("--expand-all")) tree.expand_all();
  // The search is set before any step is taken, since the steps below move between its matches.
  tree.set_search(args.value("--search"));
  std::optional<views::tree::match_answer> step;
  // With both options given, both steps run in this order and only the second answer is printed.
  if (args.has("--next-match")) step = tree.step_match(args.value("--next-match"), true);
  if (args.has("--previous-match")) step = tree.step_match(args.value("--previous-match"), false);
  return print_indented(views::tree::tree_document(tree, step).root(), "The tree");
}

int run_table(const arguments& args) {
  int status = kExitOk;
  const auto doc = read_json_input(args.operand(), status);
  if (!doc) return status;
  if (doc->root().is_null()) {
    std::cout << "null\n";
    return kExitOk;
  }
  views::table::table_request request;
  request.at = std::string(args.value("--at", views::location::kRoot));
  // This points into doc, so doc has to stay alive until the table is printed. A location that
  // leads nowhere ends in kExitNotApplied.
  const json::value* at = views::location::resolve(doc->root(), request.at);
  if (at == nullptr) {
    print_error("no value at " + request.at);
    return kExitNotApplied;
  }
  // The plain form of the same location, from its segments.
  request.plain = std::string(views::location::kRoot);
  const auto segments = views::location::split_quoted(request.at);
  // When the location cannot be split there is nothing to walk, and the plain form stays the bare
  // root.
  for (const auto& s : segments.value_or(std::vector<views::location::segment>{})) {
    if (s.is_index) {
      views::location::append_index(request.plain, s.index);
    } else {
      views::location::append_plain_key(request.plain, s.key);
    }
  }
  return print_indented(views::table::table_document(*at, request).root(), "The table");
}

}  // namespace vellumtide::cli
