// diff: the structural JSON diff of two documents as a JSON list of differences.

#include <iostream>
#include <utility>

#include "cli/command.h"
#include "cli/input.h"
#include "cli/output.h"
#include "engine/json/write.h"
#include "engine/tools/diff/diff_json.h"
#include "engine/tools/diff/json_diff.h"
#include "engine/tools/input_document.h"

namespace vellumtide::cli {
namespace {

// Reads and parses one side, naming it in a parse error so the user can tell which document is
// bad. Unreadable input and invalid JSON both come back as nullopt, so run_diff returns kExitUsage
// for either.
std::optional<json::document> read_side(std::string_view path, std::string_view side) {
  const auto text = read_input(path);
  if (!text) return std::nullopt;
  auto doc = tools::read_input_document(*text);
  if (!doc) {
    print_error(std::string(side) + " document: Invalid JSON: " + doc.error().message);
    return std::nullopt;
  }
  return std::move(*doc);
}

}  // namespace

int run_diff(const arguments& args) {
  // Standard input can be read to its end only once; the second side would come out empty, so this
  // is refused before either is read.
  if (args.operand(0) == "-" && args.operand(1) == "-") {
    print_error("only one input can be standard input");
    return kExitUsage;
  }
  const auto left = read_side(args.operand(0), "left");
  if (!left) return kExitUsage;
  const auto right = read_side(args.operand(1), "right");
  if (!right) return kExitUsage;
  const auto entries = tools::diff::compare(left->root(), right->root());
  if (!entries) {
    print_error(entries.error().message);
    return kExitNotApplied;
  }

  // Differences do not change the status: a printed list gives kExitOk whether or not it has
  // entries.
  return print_indented(tools::diff::differences_document(*entries, *left, *right).root(), "The list of differences");
}

}  // namespace vellumtide::cli
