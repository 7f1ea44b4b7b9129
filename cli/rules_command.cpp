// The rules the desktop interface's controls follow, as the host hands them to its page.

#include "cli/command.h"
#include "cli/output.h"
#include "engine/program_rules.h"

namespace vellumtide::cli {

int run_rules(const arguments&) { return print_indented(program_rules().root(), "The rules"); }

}  // namespace vellumtide::cli
