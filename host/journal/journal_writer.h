#pragma once
// Writes one journal on a thread of its own, so the workspace's worker only queues bytes.
// Appended records are flushed to disk (fdatasync) at most every 250 ms while they arrive,
// and within 250 ms of the last one. A new generation (a first snapshot, a compaction, a
// whole new text) runs the steps of journal_compaction.h, appends arriving meanwhile going
// to the new log between the snapshot's pieces. After a failure (a full disk) the writer
// writes nothing more and reports it once; what is on disk stays readable.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

#include "host/journal/journal_format.h"
#include "host/journal/journal_store.h"

namespace vellumtide::host::journal {

inline constexpr std::chrono::milliseconds kSyncInterval{250};

class journal_writer {
 public:
  using failure_report = std::function<void(const std::string& message)>;
  journal_writer(journal_claim claim, failure_report on_failure);
  // Writes out what is queued, flushes and lets the journal be: it stays on disk.
  ~journal_writer();
  journal_writer(const journal_writer&) = delete;
  journal_writer& operator=(const journal_writer&) = delete;

  // A new generation from `text` at `version`.
  void start_generation(text_version version, shared_text text, text_origin origin);
  // An encoded record for the current log.
  void append(std::string record_bytes);
  // The text is clean: the journal's files go, and the writer takes nothing more.
  void end();

  const std::string& id() const { return claim_.id; }

 private:
  struct generation_task {
    text_version version;
    shared_text text;
    text_origin origin;
  };
  struct end_task {};
  using task = std::variant<std::string, generation_task, end_task>;

  void run();
  void take(task& t);
  void write_generation(generation_task& g);
  void write_appends_queued();  // appends at the head of the queue, during a snapshot
  void write_append(const std::string& bytes);
  void sync_log();
  void remove_journal();
  void fail(const std::string& message);

  journal_claim claim_;
  failure_report on_failure_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<task> tasks_;
  bool stopping_ = false;

  // The writer thread's own.
  int log_fd_ = -1;
  bool unsynced_ = false;
  bool failed_ = false;
  bool ended_ = false;
  std::chrono::steady_clock::time_point last_sync_{};
  std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace vellumtide::host::journal
