#pragma once
// What tells a file on disk from the one a workspace read or saved: another program that
// writes it, replaces it or deletes it changes one of these.

#include <sys/types.h>

#include <optional>
#include <string>

namespace vellumtide::host {

struct file_identity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modified_ns = 0;
  bool operator==(const file_identity&) const = default;
};

// The identity of the file `path` names now (links followed), or none when there is none.
std::optional<file_identity> file_identity_of(const std::string& path);

}  // namespace vellumtide::host
