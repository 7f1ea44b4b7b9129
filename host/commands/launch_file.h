#pragma once
// The file the program was asked to open at launch.

#include <optional>
#include <span>
#include <string>

namespace vellumtide::host {

// args excludes the program's own path. The first argument not starting with "-" that has
// the extension json (any case) or names an existing regular file, exactly as given.
std::optional<std::string> find_launch_file(std::span<const std::string> args);

}  // namespace vellumtide::host
