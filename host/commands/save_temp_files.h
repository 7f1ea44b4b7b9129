#pragma once
// The temporary files of a save: ".NAME.vellumtide-PID-N" beside the target, private (0600)
// from their creation. The process id in the name tells a save still running from the
// leftovers of one that was killed.

#include <string>
#include <variant>

#include "host/commands/file_descriptor.h"

namespace vellumtide::host {

struct temp_file {
  file_descriptor fd;
  std::string name;
};

// A new, empty temporary file for `target_name` in `folder`, or the errno of the last attempt.
std::variant<temp_file, int> create_temp_file(int folder, const std::string& target_name);

// Removes the temporary files of `target_name` in `folder` whose process is gone.
void remove_stale_temp_files(int folder, const std::string& target_name);

}  // namespace vellumtide::host
