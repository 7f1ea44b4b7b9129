#include "host/bridge/file_read_ahead.h"

#include "host/commands/text_file.h"

namespace vellumtide::host {

void file_read_ahead::start(std::string path) {
  std::lock_guard lock(mutex_);
  path_ = path;
  text_ = std::async(std::launch::async, [path = std::move(path)] { return read_text_file(path); });
}

std::optional<result<std::string>> file_read_ahead::take(const std::string& path) {
  std::future<result<std::string>> text;
  {
    std::lock_guard lock(mutex_);
    if (!text_.valid() || path != path_) return std::nullopt;
    text = std::move(text_);
  }
  return text.get();
}

}  // namespace vellumtide::host
