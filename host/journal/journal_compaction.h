#pragma once
// The steps that start a journal generation, in the order the writer takes them. A kill
// between any two leaves the journal readable as the old generation or the new one:
//
//   1. start_log: the new log, naming the version it starts from, made durable. Edits go
//      there from now on; the old log ends at that version, so the old snapshot and both
//      logs read as one chain.
//   2. write_snapshot: the text at that version into a partial file, fsync, rename to its
//      name, folder fsync. Until the rename it is not there for a reader.
//   3. remove_generations_before: the old generation's files go.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "host/bridge/text_mirror.h"
#include "host/journal/journal_files.h"
#include "host/journal/journal_format.h"

namespace vellumtide::host::journal {

// Opens the new log (fd in `log_fd`, appending) after making it durable.
failure start_log(const std::filesystem::path& dir, const generation_start& start, const text_origin& origin, int& log_fd);
// `between_pieces` runs after each piece of a big text is written, so edits that arrive
// meanwhile reach the log instead of waiting for the whole snapshot.
failure write_snapshot(const std::filesystem::path& dir, const generation_start& start, const text_origin& origin,
                       std::string_view text, const std::function<void()>& between_pieces = {});
failure remove_generations_before(const std::filesystem::path& dir, std::uint64_t generation);

}  // namespace vellumtide::host::journal
