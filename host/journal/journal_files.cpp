/*
 * Maps generation numbers to file names and back, and wraps the system calls the journal needs for
 * reading, writing and syncing. numbered builds the names and number_after parses them, so the two
 * must agree on the form. Reads return a result, while writes and syncs return a failure that is
 * empty on success; both carry text from system_message.
 */
#include "host/journal/journal_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace vellumtide::host::journal {
namespace {

// Numbers are not padded, so log-10 sorts before log-9 by name; the sets in `generations` order
// them by value.
std::filesystem::path numbered(const std::filesystem::path& dir, std::string_view stem, std::uint64_t generation,
                               std::string_view suffix = "") {
  return dir / (std::string(stem) + std::to_string(generation) + std::string(suffix));
}

// The number after `stem` when the whole name is `stem` and digits.
std::optional<std::uint64_t> number_after(std::string_view name, std::string_view stem) {
  if (!name.starts_with(stem) || name.size() == stem.size()) return std::nullopt;
  std::uint64_t n = 0;
  auto digits = name.substr(stem.size());
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // Trailing characters and numbers too big for 64 bits are refused. "snapshot-12" gives 12, but
  // "snapshot-12.partial" stops at the dot and gives none, which keeps unfinished snapshots out of
  // generations_in.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

}  // namespace

std::filesystem::path snapshot_path(const std::filesystem::path& dir, std::uint64_t generation) {
  return numbered(dir, "snapshot-", generation);
}
std::filesystem::path log_path(const std::filesystem::path& dir, std::uint64_t generation) {
  return numbered(dir, "log-", generation);
}
std::filesystem::path partial_snapshot_path(const std::filesystem::path& dir, std::uint64_t generation) {
  return numbered(dir, "snapshot-", generation, ".partial");
}

generations generations_in(const std::filesystem::path& dir) {
  generations found;
  std::error_code ec;
  // With `ec` passed, a folder that cannot be opened gives two empty sets instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    auto name = entry.path().filename().string();
    if (auto g = number_after(name, "snapshot-")) found.snapshots.insert(*g);
    if (auto g = number_after(name, "log-")) found.logs.insert(*g);
  }
  return found;
}

std::string system_message(std::string_view what, int code) { return std::string(what) + ": " + std::strerror(code); }

result<std::string> read_whole_file(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return error{error_kind::invalid_input, system_message(path.string(), errno)};
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    auto n = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before it got any bytes, so it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first because close may overwrite errno.
      int code = errno;
      ::close(fd);
      return error{error_kind::invalid_input, system_message(path.string(), code)};
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

// After a failure some of the bytes may already be in the file, so the last record there can be
// cut short; record_reader reports such a tail as torn.
failure write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    auto n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return system_message("write", errno);
    // A write may take fewer bytes than asked: if 10 are given and 4 taken, the next round starts
    // at the fifth.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return std::nullopt;
}

failure sync_folder(const std::filesystem::path& dir) {
  // A folder can be opened for reading only, which is enough for fsync.
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return system_message(dir.string(), errno);
  int rc = ::fsync(fd);
  // Read before close can change it; it has meaning only when `rc` is not 0.
  int code = errno;
  ::close(fd);
  if (rc != 0) return system_message("fsync " + dir.string(), code);
  return std::nullopt;
}

}  // namespace vellumtide::host::journal
