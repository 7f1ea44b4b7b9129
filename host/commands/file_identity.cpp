/*
 * Fills a file's identity from a single stat call; any failure of that call, such as a folder that
 * may not be searched, gives none.
 */
#include "host/commands/file_identity.h"

#include <sys/stat.h>

namespace vellumtide::host {

std::optional<file_identity> file_identity_of(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return file_identity{info.st_dev, info.st_ino, info.st_size,
                       static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

}  // namespace vellumtide::host
