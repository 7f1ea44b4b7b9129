// format, minify, stringify and unwrap: the workspace's transforms from a terminal.

#include <iostream>

#include "cli/command.h"
#include "cli/input.h"
#include "engine/workspace/transforms.h"

namespace vellumtide::cli {

// Does the work for the four commands below, which differ only in the transform they pass.
int run_transform_command(workspace::transform action, const arguments& args) {
  const auto text = read_input(args.operand());
  if (!text) return kExitUsage;
  const workspace::action_outcome outcome = workspace::run_transform(action, *text);
  // Message and text are independent: an outcome can carry a warning and still have text, and then
  // both are printed. A success message is dropped.
  if (outcome.message && outcome.message->kind != workspace::notice_kind::success) {
    print_error(outcome.message->text);
  }
  // The text alone decides the status, so a warning with text still exits with kExitOk.
  if (!outcome.text) return kExitNotApplied;
  std::cout << *outcome.text << '\n';
  return kExitOk;
}

int run_format(const arguments& args) { return run_transform_command(workspace::transform::beautify, args); }
int run_minify(const arguments& args) { return run_transform_command(workspace::transform::minify, args); }
int run_stringify(const arguments& args) { return run_transform_command(workspace::transform::stringify, args); }
int run_unwrap(const arguments& args) { return run_transform_command(workspace::transform::parse, args); }

}  // namespace vellumtide::cli
