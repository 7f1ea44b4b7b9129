#pragma once
// The desktop program's command line: its description (for --help and the manual page) and
// the options answered before any window opens.

#include <optional>
#include <string>
#include <vector>

#include "cli/usage/usage.h"

namespace vellumtide::host {

usage::program host_usage();

// The text to print and exit with for --help, --version or --manual-page (the build writes
// the manual page with it); nothing when the program should start.
std::optional<std::string> informational_output(const std::vector<std::string>& args);

}  // namespace vellumtide::host
