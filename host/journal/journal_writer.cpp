/*
 * Carries out queued journal work in order on one thread. start_generation, append and end push a
 * task under mutex_ and wake run, which releases the mutex before any file work so that callers do
 * not wait for the disk. Written log bytes stay unsynced until the interval has passed or the
 * writer stops. Once a failure or an end is recorded, take discards whatever tasks follow.
 */
#include "host/journal/journal_writer.h"

#include <unistd.h>

#include <cerrno>

#include "host/journal/journal_compaction.h"

namespace vellumtide::host::journal {

journal_writer::journal_writer(journal_claim claim, failure_report on_failure)
    : claim_(std::move(claim)), on_failure_(std::move(on_failure)), thread_([this] { run(); }) {}

journal_writer::~journal_writer() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that run cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void journal_writer::start_generation(text_version version, shared_text text, text_origin origin) {
  {
    std::lock_guard lock(mutex_);
    tasks_.emplace_back(generation_task{version, std::move(text), std::move(origin)});
  }
  wake_.notify_one();
}

void journal_writer::append(std::string record_bytes) {
  {
    std::lock_guard lock(mutex_);
    tasks_.emplace_back(std::move(record_bytes));
  }
  wake_.notify_one();
}

void journal_writer::end() {
  {
    std::lock_guard lock(mutex_);
    tasks_.emplace_back(end_task{});
  }
  wake_.notify_one();
}

void journal_writer::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // With the last sync at 1000 ms, an append at 1100 is synced at about 1250; one at 5000 is
    // already due and is synced once the queue is empty.
    auto due = last_sync_ + kSyncInterval;
    auto ready = [&] { return !tasks_.empty() || stopping_ || (unsynced_ && std::chrono::steady_clock::now() >= due); };
    if (unsynced_) wake_.wait_until(lock, due, ready);
    else wake_.wait(lock, ready);
    // Tasks come before the stop check, so the destructor's join waits until the queue is drained
    // and the last bytes are synced.
    if (!tasks_.empty()) {
      task t = std::move(tasks_.front());
      tasks_.pop_front();
      lock.unlock();
      take(t);
      lock.lock();
      continue;
    }
    if (unsynced_ && (stopping_ || std::chrono::steady_clock::now() >= due)) {
      lock.unlock();
      sync_log();
      lock.lock();
      continue;
    }
    if (stopping_) break;
  }
  lock.unlock();
  if (log_fd_ >= 0) ::close(log_fd_);
}

void journal_writer::take(task& t) {
  if (failed_ || ended_) return;
  if (auto* bytes = std::get_if<std::string>(&t)) return write_append(*bytes);
  if (auto* g = std::get_if<generation_task>(&t)) return write_generation(*g);
  remove_journal();
}

void journal_writer::write_append(const std::string& bytes) {
  // No generation has opened a log yet, so there is nothing for the record to follow.
  if (log_fd_ < 0) return;
  if (auto failed = write_all(log_fd_, bytes)) return fail(*failed);
  unsynced_ = true;
}

void journal_writer::write_appends_queued() {
  std::unique_lock lock(mutex_);
  // Stops at a generation or end task, which must wait until the snapshot in progress is finished.
  // The mutex is released around each write, so appends can still be queued.
  while (!tasks_.empty() && std::holds_alternative<std::string>(tasks_.front())) {
    auto bytes = std::move(std::get<std::string>(tasks_.front()));
    tasks_.pop_front();
    lock.unlock();
    write_append(bytes);
    lock.lock();
  }
  lock.unlock();
  if (unsynced_ && std::chrono::steady_clock::now() >= last_sync_ + kSyncInterval) sync_log();
}

void journal_writer::write_generation(generation_task& g) {
  auto found = generations_in(claim_.dir);
  std::uint64_t newest = 0;
  if (!found.snapshots.empty()) newest = *found.snapshots.rbegin();
  // Logs count too, because a log is started before its snapshot: snapshots {3} with logs {3, 4}
  // make the new generation 5.
  if (!found.logs.empty()) newest = std::max(newest, *found.logs.rbegin());
  generation_start start{newest + 1, g.version};
  if (unsynced_) sync_log();  // the old log ends whole before the new one starts
  int fd = -1;
  if (auto failed = start_log(claim_.dir, start, g.origin, fd)) return fail(*failed);
  if (log_fd_ >= 0) ::close(log_fd_);
  // Switched before the snapshot is written, since write_appends_queued runs during it and its
  // records belong in the new log.
  log_fd_ = fd;
  last_sync_ = std::chrono::steady_clock::now();
  if (auto failed = write_snapshot(claim_.dir, start, g.origin, g.text.view(), [this] { write_appends_queued(); })) return fail(*failed);
  g.text = {};
  // Older generations go only once the new snapshot is written; until then read_journal can start
  // from the older snapshot and replay the logs after it.
  if (auto failed = remove_generations_before(claim_.dir, start.generation)) fail(*failed);
}

void journal_writer::sync_log() {
  // Cleared even if the sync fails, otherwise run would keep retrying and never reach its stop
  // check.
  unsynced_ = false;
  last_sync_ = std::chrono::steady_clock::now();
  if (log_fd_ >= 0 && ::fdatasync(log_fd_) != 0) fail(system_message("fdatasync", errno));
}

void journal_writer::remove_journal() {
  ended_ = true;
  unsynced_ = false;
  if (log_fd_ >= 0) ::close(log_fd_);
  log_fd_ = -1;
  if (auto failed = remove_journal_folder(claim_)) fail(*failed);
}

// Only the first failure is reported, and the callback runs on the writer thread, not on the
// caller's.
void journal_writer::fail(const std::string& message) {
  if (failed_) return;
  failed_ = true;
  unsynced_ = false;
  if (on_failure_) on_failure_(message);
}

}  // namespace vellumtide::host::journal
