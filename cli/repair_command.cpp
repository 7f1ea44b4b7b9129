// fix: the workspace's Fix JSON from a terminal.

#include <iostream>

#include "cli/command.h"
#include "cli/input.h"
#include "engine/workspace/repair/fix_action.h"

namespace vellumtide::cli {

// fix's own statuses: 0 fixed or already valid, 1 partly fixed, 2 nothing could be fixed.
inline constexpr int kExitPartlyFixed = 1;
inline constexpr int kExitNotFixable = 2;

// Only the resulting JSON goes to standard output; messages and the --changes list go to standard
// error, so the result can be piped on.
int run_fix(const arguments& args) {
  const auto text = read_input(args.operand());
  if (!text) return kExitUsage;
  const workspace::fix_outcome outcome = workspace::run_fix_json(*text);
  if (args.has("--changes")) {
    for (const std::string& change : outcome.changes) std::cerr << change << '\n';
  }
  switch (outcome.message.kind) {
    case workspace::notice_kind::success:
      std::cout << *outcome.text << '\n';
      return kExitOk;
    // A partial fix still prints its text, so a script must look at the status to tell it from a
    // full one.
    case workspace::notice_kind::warning:
      print_error(outcome.message.text);
      std::cout << *outcome.text << '\n';
      return kExitPartlyFixed;
    case workspace::notice_kind::information:
      // This kind is also used for outcomes that are not successes, so the exact wording decides.
      // If the engine's message changed, valid input would fall through and exit with 2.
      if (outcome.message.text == "JSON is already valid!") {
        // Valid input is echoed as it came, not reformatted.
        std::cout << *text;
        if (!text->ends_with('\n')) std::cout << '\n';
        return kExitOk;
      }
      [[fallthrough]];
    case workspace::notice_kind::error:
      print_error(outcome.message.text);
      return kExitNotFixable;
  }
  return kExitNotFixable;
}

}  // namespace vellumtide::cli
