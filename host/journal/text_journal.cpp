/*
 * Turns changes of the text into work for a journal_writer. A writer exists only while a journal
 * is being kept: the first non-empty edit or replacement creates it, and saving or emptying the
 * text ends it. origin_ is remembered apart from the writer, so each new generation records which
 * file the text came from.
 */
#include "host/journal/text_journal.h"

#include <sys/stat.h>

#include <algorithm>

namespace vellumtide::host::journal {

std::optional<file_stamp> stamp_of(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  // Nanoseconds since the epoch: 2 s and 5 ns give 2,000,000,005.
  return file_stamp{std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec, static_cast<std::uint64_t>(st.st_size)};
}

text_journal::text_journal(journal_store* store, journal_writer::failure_report on_failure)
    : store_(store), on_failure_(std::move(on_failure)) {}

void text_journal::opened(text_origin origin) {
  stop_writing();
  origin_ = std::move(origin);
}

void text_journal::replaced(text_version version, shared_text text) {
  if (text.view().empty()) {
    // The end task is queued first, then reset joins the thread, so the removal has been attempted
    // when this returns. A reset alone would leave the journal on disk.
    if (writer_) writer_->end();
    writer_.reset();
    return;
  }
  start_generation(version, std::move(text));
}

void text_journal::edited(text_version base, text_version next, std::span<const text_delta> changes, shared_text text) {
  if (text.view().empty()) return replaced(next, std::move(text));
  // The snapshot is taken from the text after this edit, so the edit itself must not be appended
  // as well.
  if (!writer_) return start_generation(next, std::move(text));
  auto bytes = record(record_type::edit, edit_payload(base, next, changes));
  logged_bytes_ += bytes.size();
  writer_->append(std::move(bytes));
  // A 200 KiB snapshot allows 1 MiB of log, a 10 MiB one 10 MiB, and a 200 MiB one 64 MiB.
  if (logged_bytes_ >= std::clamp(snapshot_bytes_, kMinCompactionBytes, kMaxLogBytes)) start_generation(next, std::move(text));
}

void text_journal::saved(const std::string& path) {
  origin_ = {path, stamp_of(path)};
  if (writer_) writer_->end();
  writer_.reset();
}

void text_journal::adopt(journal_claim claim, text_version version, shared_text text, text_origin origin) {
  stop_writing();
  origin_ = std::move(origin);
  writer_ = std::make_unique<journal_writer>(std::move(claim), on_failure_);
  start_generation(version, std::move(text));
}

void text_journal::start_generation(text_version version, shared_text text) {
  if (!writer_) {
    if (store_ == nullptr) return;
    auto claim = store_->create();
    if (!claim) {
      if (on_failure_) on_failure_(claim.error().message);
      store_ = nullptr;  // reported once; the program goes on without a journal
      return;
    }
    writer_ = std::make_unique<journal_writer>(std::move(*claim), on_failure_);
  }
  // Read before the text is moved into the writer on the next line.
  snapshot_bytes_ = text.view().size();
  writer_->start_generation(version, std::move(text), origin_);
  logged_bytes_ = 0;
}

void text_journal::stop_writing() { writer_.reset(); }

}  // namespace vellumtide::host::journal
