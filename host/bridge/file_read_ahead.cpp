#include "host/bridge/file_read_ahead.h"

#include <chrono>

#include "host/bridge/workspace_actions.h"

namespace vellumtide::host {

void file_read_ahead::start(std::string path) {
  std::lock_guard lock(mutex_);
  path_ = path;
  progress_ = std::make_shared<work_progress>();
  text_ = std::async(std::launch::async, [path = std::move(path), progress = progress_] { return open_file_text(path, progress.get()); });
}

std::optional<result<editor_text>> file_read_ahead::take(const std::string& path, work_progress* progress) {
  std::future<result<editor_text>> text;
  std::shared_ptr<work_progress> reading;
  {
    std::lock_guard lock(mutex_);
    if (!text_.valid() || path != path_) return std::nullopt;
    text = std::move(text_);
    reading = std::move(progress_);
  }
  if (progress) {
    while (text.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
      progress->total = reading->total.load();
      progress->read = reading->read.load();
      progress->stage = reading->stage.load();
    }
    progress->end();
  }
  return text.get();
}

}  // namespace vellumtide::host
