#pragma once
// The launch file, read, converted and indexed for the editor while the page starts: the page
// asks for it as soon as it can, and by then its text is already here. Only the first open of that path takes the early read; any
// later open (the viewer page shown again) reads the file afresh.

#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/result.h"
#include "host/bridge/editor_text.h"
#include "host/bridge/work_progress.h"

namespace vellumtide::host {

class file_read_ahead {
 public:
  void start(std::string path);
  // The early read of `path` (waiting for it to end), once; none for any other path.
  // With `progress`, the read's progress is passed on to it while this waits.
  std::optional<result<editor_text>> take(const std::string& path, work_progress* progress = nullptr);

 private:
  std::mutex mutex_;
  std::string path_;
  std::future<result<editor_text>> text_;
  std::shared_ptr<work_progress> progress_;
};

}  // namespace vellumtide::host
