#include "host/bridge/file_read_ahead.h"

#include "host/bridge/workspace_actions.h"

namespace vellumtide::host {

void file_read_ahead::start(std::string path) {
  std::lock_guard lock(mutex_);
  path_ = path;
  text_ = std::async(std::launch::async, [path = std::move(path)] { return open_file_text(path); });
}

std::optional<result<editor_text>> file_read_ahead::take(const std::string& path) {
  std::future<result<editor_text>> text;
  {
    std::lock_guard lock(mutex_);
    if (!text_.valid() || path != path_) return std::nullopt;
    text = std::move(text_);
  }
  return text.get();
}

}  // namespace vellumtide::host
