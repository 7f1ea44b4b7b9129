#pragma once
// Where a journal's files lie in its folder and the few file operations it needs: a file
// written whole or not at all (temporary file, fsync, rename, folder fsync), a folder made
// durable, and the generations present. A journal's folder holds
//
//   lock            held (flock) by the program writing the journal
//   snapshot-G      the text as of generation G's start
//   log-G           the edits from generation G's start on
//   snapshot-G.partial  a snapshot being written; never read

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace vellumtide::host::journal {

std::filesystem::path snapshot_path(const std::filesystem::path& dir, std::uint64_t generation);
std::filesystem::path log_path(const std::filesystem::path& dir, std::uint64_t generation);
std::filesystem::path partial_snapshot_path(const std::filesystem::path& dir, std::uint64_t generation);

struct generations {
  std::set<std::uint64_t> snapshots;
  std::set<std::uint64_t> logs;
};
generations generations_in(const std::filesystem::path& dir);

// The whole file's bytes; an error when it cannot be read.
result<std::string> read_whole_file(const std::filesystem::path& path);
// What went wrong with a file operation, none when it was done.
using failure = std::optional<std::string>;

// Writes all of `bytes` to `fd`, resuming after short writes.
failure write_all(int fd, std::string_view bytes);
// Makes the folder's entries (new, renamed and removed names) durable.
failure sync_folder(const std::filesystem::path& dir);
// The failed call's name and the system's reason.
std::string system_message(std::string_view what, int code);

}  // namespace vellumtide::host::journal
