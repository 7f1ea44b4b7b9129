// stats, tree and table: the views' models from a terminal, each printed as one JSON document.

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/input.h"
#include "cli/option_values.h"
#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/views/location/location.h"
#include "engine/views/stats/json_stats.h"
#include "engine/views/table/table_model.h"
#include "engine/views/tree/tree_json.h"
#include "engine/views/tree/tree_state.h"

namespace vellumtide::cli {
namespace {

// The parsed input, or nothing after printing why.
std::optional<json::document> read_document(std::string_view operand, int& status) {
  const auto text = read_input(operand);
  if (!text) {
    status = kExitUsage;
    return std::nullopt;
  }
  auto doc = json::parse(*text);
  if (!doc) {
    print_error(doc.error().message);
    status = kExitNotApplied;
    return std::nullopt;
  }
  return std::move(doc).value();
}

void print(const json::document& doc) { std::cout << json::write(doc.root(), json::layout::indented) << '\n'; }

}  // namespace

int run_stats(std::span<const std::string_view> args) {
  const auto parsed = split_args(args, {});
  if (!parsed) return kExitUsage;
  int status = kExitOk;
  const auto doc = read_document(parsed->operand, status);
  if (!doc) return status;
  // The single value null is no document: there are no statistics to show.
  if (doc->root().is_null()) {
    std::cout << "null\n";
    return kExitOk;
  }
  print(views::stats::stats_document(views::stats::compute_stats(doc->root())));
  return kExitOk;
}

int run_tree(std::span<const std::string_view> args) {
  std::vector<std::string_view> rest;
  bool expand_all = false;
  bool performance = false;
  for (const std::string_view arg : args) {
    if (arg == "--expand-all") {
      expand_all = true;
    } else if (arg == "--performance") {
      performance = true;
    } else {
      rest.push_back(arg);
    }
  }
  static constexpr std::string_view kOptions[] = {"--search"};
  const auto parsed = split_option_values(rest, kOptions);
  if (!parsed) return kExitUsage;
  int status = kExitOk;
  auto doc = read_document(parsed->operand, status);
  if (!doc) return status;
  views::tree::tree_state tree(std::move(doc));
  tree.set_performance_mode(performance);
  if (expand_all) tree.expand_all();
  tree.set_search(parsed->get("--search", ""));
  print(views::tree::tree_document(tree));
  return kExitOk;
}

int run_table(std::span<const std::string_view> args) {
  static constexpr std::string_view kOptions[] = {"--at"};
  const auto parsed = split_option_values(args, kOptions);
  if (!parsed) return kExitUsage;
  int status = kExitOk;
  const auto doc = read_document(parsed->operand, status);
  if (!doc) return status;
  if (doc->root().is_null()) {
    std::cout << "null\n";
    return kExitOk;
  }
  views::table::table_request request;
  request.at = std::string(parsed->get("--at", views::location::kRoot));
  const json::value* at = views::location::resolve(doc->root(), request.at);
  if (at == nullptr) {
    print_error("no value at " + request.at);
    return kExitNotApplied;
  }
  // The plain form of the same location, from its segments.
  request.plain = std::string(views::location::kRoot);
  const auto segments = views::location::split_quoted(request.at);
  for (const auto& s : segments.value_or(std::vector<views::location::segment>{})) {
    if (s.is_index) {
      views::location::append_index(request.plain, s.index);
    } else {
      views::location::append_plain_key(request.plain, s.key);
    }
  }
  print(views::table::table_document(*at, request));
  return kExitOk;
}

}  // namespace vellumtide::cli
