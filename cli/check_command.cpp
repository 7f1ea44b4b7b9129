// check: the workspace's background structural check and markup notice.

#include <iostream>

#include "cli/command.h"
#include "cli/input.h"
#include "engine/workspace/markup_check.h"
#include "engine/workspace/structural_check.h"

namespace vellumtide::cli {

int run_check(const arguments& args) {
  const auto text = read_input(args.operand());
  if (!text) return kExitUsage;
  const workspace::structural_check_result checked = workspace::structural_check(*text);
  if (!checked.ok) {
    // The reason is this command's result, so it goes to standard output.
    std::cout << checked.reason << '\n';
    return kExitNotApplied;
  }
  std::cout << "OK\n";
  // The notice goes to standard error and leaves the status at 0, so a script reading standard
  // output sees just OK.
  if (workspace::has_markup_strings(checked.data.root())) {
    std::cerr << "JSON contains strings that resemble HTML or scripts. The viewer escapes output; only share data you "
                 "trust.\n";
  }
  return kExitOk;
}

}  // namespace vellumtide::cli
