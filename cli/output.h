#pragma once
// Writing a command's JSON result on standard output.

#include <string_view>

#include "engine/json/value.h"

namespace vellumtide::cli {

// Prints `v` indented, or, when its text would pass the engine's output budget, the budget's
// message naming `what` ("The list of differences"). Returns the command's exit status.
int print_indented(const json::value& v, std::string_view what);

}  // namespace vellumtide::cli
