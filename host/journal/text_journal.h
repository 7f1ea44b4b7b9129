#pragma once
// What a workspace's journal does as its text changes, on the workspace's worker: nothing
// is journaled while the text matches its file (or is empty); the first edit after that
// starts a journal with the text as its snapshot, and every later edit is appended. A save
// of the text as it is, or an emptied text (Clear), ends it. A whole new text made in the
// host (paste, a transform, an import) starts a new generation of it. Opening a file over
// unsaved text leaves that journal on disk, for the next start to offer.

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "host/bridge/text_mirror.h"
#include "host/journal/journal_format.h"
#include "host/journal/journal_store.h"
#include "host/journal/journal_writer.h"

namespace vellumtide::host::journal {

// The log grows to the snapshot's size (at least 1 MiB, at most 64 MiB) before a new
// snapshot replaces both.
inline constexpr std::size_t kMinCompactionBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxLogBytes = std::size_t{64} << 20;

// The file's stamp on disk now; none when it cannot be read.
std::optional<file_stamp> stamp_of(const std::string& path);

class text_journal {
 public:
  // Without a store nothing is journaled.
  text_journal(journal_store* store, journal_writer::failure_report on_failure);

  // A text just read from `path` (or an empty one with no file).
  void opened(text_origin origin);
  // A whole text made for the editor, not yet in any file. The texts given are the mirror's
  // own (shared, never copied here): a snapshot is written from them in the background.
  void replaced(text_version version, shared_text text);
  // An edit the mirror took, `text` being the text after it.
  void edited(text_version base, text_version next, std::span<const text_delta> changes, shared_text text);
  // The text at its current version is in the file at `path`.
  void saved(const std::string& path);
  // A journal read back into the mirror: it carries on from `version`.
  void adopt(journal_claim claim, text_version version, shared_text text, text_origin origin);

  bool active() const { return writer_ != nullptr; }

 private:
  void start_generation(text_version version, shared_text text);
  void stop_writing();  // leaves the journal on disk

  journal_store* store_;
  journal_writer::failure_report on_failure_;
  text_origin origin_;
  std::unique_ptr<journal_writer> writer_;
  std::size_t snapshot_bytes_ = 0;
  std::size_t logged_bytes_ = 0;
};

}  // namespace vellumtide::host::journal
