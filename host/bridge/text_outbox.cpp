#include "host/bridge/text_outbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>

namespace vellumtide::host {

namespace {

bool write_whole(const std::string& path, std::string_view text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  while (!text.empty()) {
    auto written = ::write(fd, text.data(), text.size());
    if (written <= 0) {
      ::close(fd);
      ::unlink(path.c_str());
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return ::close(fd) == 0;
}

std::optional<std::string> read_whole(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string text;
  char buffer[1 << 16];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

}  // namespace

text_outbox::~text_outbox() {
  for (const auto& [token, item] : texts_) {
    if (item.in_file) ::unlink(file_of(token).c_str());
  }
}

void text_outbox::keep_in(std::string folder) {
  std::lock_guard lock(mutex_);
  folder_ = std::move(folder);
}

std::string text_outbox::put(page_id page, std::string text) {
  std::unique_lock lock(mutex_);
  auto token = next_++;
  auto path = std::string(kPathPrefix) + std::to_string(token);
  if (!folder_.empty()) {
    auto file = file_of(token);
    lock.unlock();  // writing a big text takes a while; the token is already this text's
    if (write_whole(file, text)) {
      lock.lock();
      texts_.emplace(token, entry{page, std::string(), true});
      return path;
    }
    lock.lock();
  }
  texts_.emplace(token, entry{page, std::move(text)});
  return path;
}

std::optional<std::string> text_outbox::take(std::string_view path) {
  if (!path.starts_with(kPathPrefix)) return std::nullopt;
  auto digits = path.substr(kPathPrefix.size());
  std::uint64_t token = 0;
  auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), token);
  if (failure != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  std::lock_guard lock(mutex_);
  auto found = texts_.find(token);
  if (found == texts_.end()) return std::nullopt;
  if (found->second.in_file) {
    texts_.erase(found);
    auto file = file_of(token);
    auto text = read_whole(file);  // none when the extension took it
    ::unlink(file.c_str());
    return text;
  }
  std::string text = std::move(found->second.text);
  texts_.erase(found);
  return text;
}

void text_outbox::drop_page(page_id page) {
  std::lock_guard lock(mutex_);
  std::erase_if(texts_, [this, page](const auto& item) {
    if (item.second.page != page) return false;
    if (item.second.in_file) ::unlink(file_of(item.first).c_str());
    return true;
  });
}

std::size_t text_outbox::size() const {
  std::lock_guard lock(mutex_);
  return texts_.size();
}

}  // namespace vellumtide::host
