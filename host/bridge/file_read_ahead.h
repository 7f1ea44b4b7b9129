#pragma once
// The launch file, read, converted and indexed for the editor while the page starts: the page
// asks for it as soon as it can, and by then its text is already here. Only the first open of that path takes the early read; any
// later open (the viewer page shown again) reads the file afresh.

#include <future>
#include <mutex>
#include <optional>
#include <string>

#include "engine/result.h"
#include "host/bridge/editor_text.h"

namespace vellumtide::host {

class file_read_ahead {
 public:
  void start(std::string path);
  // The early read of `path` (waiting for it to end), once; none for any other path.
  std::optional<result<editor_text>> take(const std::string& path);

 private:
  std::mutex mutex_;
  std::string path_;
  std::future<result<editor_text>> text_;
};

}  // namespace vellumtide::host
