// path and quick-filters: the query panel's JSONPath evaluator and quick filters from a
// terminal.

#include <iostream>
#include <utility>
#include <vector>

#include "cli/command.h"
#include "cli/input.h"
#include "engine/json/builder.h"
#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/views/jsonpath/evaluator.h"
#include "engine/views/query/jq_aids.h"
#include "engine/views/query/jsonpath_aids.h"

namespace vellumtide::cli {

int run_path(const arguments& args) {
  const auto text = read_input(args.operand(1));
  if (!text) return kExitUsage;
  const auto doc = json::parse(*text);
  if (!doc) {
    print_error(doc.error().message);
    return kExitNotApplied;
  }
  jsonpath::evaluator evaluator;
  const auto matches = evaluator.evaluate(args.operand(0), *doc);
  if (!matches) {
    print_error(matches.error().message);
    return kExitNotApplied;
  }
  if (!*matches) return kExitOk;
  const auto written = jsonpath::result_text((*matches)->root());
  if (!written) {
    print_error(written.error().message);
    return kExitNotApplied;
  }
  std::cout << *written << '\n';
  return kExitOk;
}

int run_quick_filters(const arguments& args) {
  if (args.has("--jq") == args.has("--jsonpath")) {
    print_error("choose one of --jq and --jsonpath");
    return kExitUsage;
  }
  std::vector<query::quick_filter> filters;
  if (args.has("--jq")) {
    const auto text = read_input(args.operand());
    if (!text) return kExitUsage;
    filters = query::jq_quick_filters(*text);
  } else {
    const auto fixed = query::jsonpath_quick_filters();
    filters.assign(fixed.begin(), fixed.end());
  }
  json::document_builder builder;
  std::vector<json::value> items;
  for (const auto& f : filters) {
    const std::pair<std::string_view, json::value> members[] = {
        {"label", builder.string(f.label)}, {"value", builder.string(f.value)}, {"tip", builder.string(f.tip)}};
    items.push_back(builder.object(members));
  }
  const json::value list = builder.array(items);
  const json::document out = std::move(builder).finish(list);
  std::cout << json::write(out.root(), json::layout::indented) << '\n';
  return kExitOk;
}

}  // namespace vellumtide::cli
