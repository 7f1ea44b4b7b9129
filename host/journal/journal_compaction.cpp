/*
 * Moves a journal on to a new generation: a fresh log first, then a snapshot of the text, then
 * removal of what came before. The functions share no state beyond the folder and the generation
 * number, and the caller must go on to the next step only when the last one reported no failure.
 * Removing old files before the new snapshot is in place would lose the text the logs build on.
 */
#include "host/journal/journal_compaction.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vellumtide::host::journal {
namespace {

constexpr std::size_t kSnapshotPiece = std::size_t{8} << 20;

int create_private(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

}  // namespace

// On success the caller owns `log_fd`, whose offset stands just past the origin record, so further
// writes append. On failure the descriptor is closed and `log_fd` keeps its old value.
failure start_log(const std::filesystem::path& dir, const generation_start& start, const text_origin& origin, int& log_fd) {
  auto path = log_path(dir, start.generation);
  int fd = create_private(path);
  if (fd < 0) return system_message(path.string(), errno);
  auto bytes = file_header(file_kind::log) + record(record_type::log_start, generation_payload(start)) +
               record(record_type::origin, origin_payload(origin));
  failure failed = write_all(fd, bytes);
  if (!failed && ::fdatasync(fd) != 0) failed = system_message("fdatasync " + path.string(), errno);
  // fdatasync covers the file's contents; its new name becomes durable through the folder.
  if (!failed) failed = sync_folder(dir);
  if (failed) {
    ::close(fd);
    return failed;
  }
  log_fd = fd;
  return std::nullopt;
}

// `text` must stay valid and unchanged throughout, even while `between_pieces` runs: its checksum
// is already written when the first piece goes out.
failure write_snapshot(const std::filesystem::path& dir, const generation_start& start, const text_origin& origin,
                       std::string_view text, const std::function<void()>& between_pieces) {
  auto partial = partial_snapshot_path(dir, start.generation);
  int fd = create_private(partial);
  if (fd < 0) return system_message(partial.string(), errno);
  // The text record's frame holds its checksum, so it is framed first and its payload
  // written after it piece by piece.
  auto head = file_header(file_kind::snapshot) + record(record_type::snapshot, generation_payload(start)) +
              record(record_type::origin, origin_payload(origin));
  failure failed = write_all(fd, head + record_header(record_type::text, text));
  // A 20 MiB text goes out as pieces of 8, 8 and 4 MiB, with a callback after each; an empty text
  // skips the loop.
  for (std::size_t at = 0; !failed && at < text.size(); at += kSnapshotPiece) {
    failed = write_all(fd, text.substr(at, kSnapshotPiece));
    if (between_pieces) between_pieces();
  }
  // Must come before the rename, or a crash could leave the final name on a file whose contents
  // had not reached the disk.
  if (!failed && ::fsync(fd) != 0) failed = system_message("fsync " + partial.string(), errno);
  ::close(fd);
  if (!failed && ::rename(partial.c_str(), snapshot_path(dir, start.generation).c_str()) != 0) {
    failed = system_message("rename " + partial.string(), errno);
  }
  if (!failed) failed = sync_folder(dir);
  // If only the folder sync failed, the partial name is already gone and this does nothing; the
  // renamed snapshot stays.
  if (failed) ::unlink(partial.c_str());
  return failed;
}

// Keeps `generation` itself and later ones. Failed unlinks are not reported, but a file left
// behind is found again by the next call.
failure remove_generations_before(const std::filesystem::path& dir, std::uint64_t generation) {
  auto found = generations_in(dir);
  for (auto g : found.snapshots) {
    if (g < generation) ::unlink(snapshot_path(dir, g).c_str());
  }
  for (auto g : found.logs) {
    if (g < generation) ::unlink(log_path(dir, g).c_str());
  }
  return sync_folder(dir);
}

}  // namespace vellumtide::host::journal
