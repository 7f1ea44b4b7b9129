#pragma once
// The launch file, read, converted and indexed for the editor while the page starts, and then
// parsed: the page asks for it as soon as it can, and by then its text is already here and its
// parse under way. Only the first open of that path takes the early read; any later open (the
// viewer page shown again) reads the file afresh.

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/result.h"
#include "host/bridge/editor_text.h"
#include "host/bridge/work_progress.h"
#include "host/bridge/workspace_actions.h"

namespace vellumtide::host {

class file_read_ahead {
 public:
  file_read_ahead() = default;
  ~file_read_ahead();  // a parse under way is cancelled and waited for
  file_read_ahead(const file_read_ahead&) = delete;
  file_read_ahead& operator=(const file_read_ahead&) = delete;

  void start(std::string path);
  // The early read of `path` (waiting for it to end), once; none for any other path.
  // With `progress`, the read's progress is passed on to it while this waits.
  std::optional<result<editor_text>> take(const std::string& path, work_progress* progress = nullptr);
  // The parse of the text take() gave (waiting for it to end), once; none when there is none.
  // Its progress is passed on to `progress`, and a cancel there cancels it.
  std::optional<timed_parse> take_parse(work_progress& progress);

 private:
  std::mutex mutex_;
  std::string path_;
  std::future<result<editor_text>> text_;
  std::future<timed_parse> parsed_;
  std::shared_ptr<work_progress> progress_;
  std::future<void> worker_;
};

}  // namespace vellumtide::host
