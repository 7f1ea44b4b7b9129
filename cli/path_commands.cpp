// path and quick-filters: the query panel's JSONPath evaluator and quick filters from a
// terminal.

#include <iostream>
#include <vector>

#include "cli/command.h"
#include "cli/input.h"
#include "cli/output.h"
#include "engine/views/jsonpath/evaluator.h"
#include "engine/views/query/jq_aids.h"
#include "engine/views/query/jsonpath_aids.h"
#include "engine/views/query/query_panel_model.h"

namespace vellumtide::cli {

// The query is the first operand and the document the second, so the document is read and parsed
// before the query is evaluated.
int run_path(const arguments& args) {
  int status = kExitOk;
  const auto doc = read_json_input(args.operand(1), status);
  if (!doc) return status;
  jsonpath::evaluator evaluator;
  const auto output = query::jsonpath_output(evaluator, args.operand(0), *doc);
  if (!output) {
    print_error(output.error().message);
    return kExitNotApplied;
  }
  // An empty optional is a success with nothing to show: no line is printed, and the status is
  // still kExitOk.
  if (*output) std::cout << **output << '\n';
  return kExitOk;
}

int run_quick_filters(const arguments& args) {
  // Equal means both were given or neither; exactly one is needed.
  if (args.has("--jq") == args.has("--jsonpath")) {
    print_error("choose one of --jq and --jsonpath");
    return kExitUsage;
  }
  std::vector<query::quick_filter> filters;
  // Only the jq filters depend on the document's text. The JSONPath ones are a fixed list, so that
  // branch reads no input and ignores an operand.
  if (args.has("--jq")) {
    const auto text = read_input(args.operand());
    if (!text) return kExitUsage;
    filters = query::jq_quick_filters(*text);
  } else {
    const auto fixed = query::jsonpath_quick_filters();
    filters.assign(fixed.begin(), fixed.end());
  }
  return print_indented(query::quick_filters_document(filters).root(), "The quick filters");
}

}  // namespace vellumtide::cli
