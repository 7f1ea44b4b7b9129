// path and quick-filters: the query panel's JSONPath evaluator and quick filters from a
// terminal.

#include <iostream>
#include <vector>

#include "cli/command.h"
#include "cli/input.h"
#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/views/jsonpath/evaluator.h"
#include "engine/views/query/jq_aids.h"
#include "engine/views/query/jsonpath_aids.h"
#include "engine/views/query/query_panel_model.h"

namespace vellumtide::cli {

int run_path(std::span<const std::string_view> args) {
  if (args.empty() || args[0].starts_with("--")) {
    print_error("path needs a QUERY");
    return kExitUsage;
  }
  const auto parsed = split_args(args.subspan(1), {});
  if (!parsed) return kExitUsage;
  const auto text = read_input(parsed->operand);
  if (!text) return kExitUsage;
  const auto doc = json::parse(*text);
  if (!doc) {
    print_error(doc.error().message);
    return kExitNotApplied;
  }
  jsonpath::evaluator evaluator;
  const auto output = query::jsonpath_output(evaluator, args[0], *doc);
  if (!output) {
    print_error(output.error().message);
    return kExitNotApplied;
  }
  if (*output) std::cout << **output << '\n';
  return kExitOk;
}

int run_quick_filters(std::span<const std::string_view> args) {
  static constexpr std::string_view kFlags[] = {"--jq", "--jsonpath"};
  const auto parsed = split_args(args, kFlags);
  if (!parsed) return kExitUsage;
  if (parsed->flags.size() != 1) {
    print_error("choose one of --jq and --jsonpath");
    return kExitUsage;
  }
  std::vector<query::quick_filter> filters;
  if (parsed->flags[0] == "--jq") {
    const auto text = read_input(parsed->operand);
    if (!text) return kExitUsage;
    filters = query::jq_quick_filters(*text);
  } else {
    const auto fixed = query::jsonpath_quick_filters();
    filters.assign(fixed.begin(), fixed.end());
  }
  std::cout << json::write(query::quick_filters_document(filters).root(), json::layout::indented) << '\n';
  return kExitOk;
}

}  // namespace vellumtide::cli
