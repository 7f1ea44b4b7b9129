/*
 * Keeps texts under numbered tokens until they are taken, each as a string or as a memory file.
 * put() stores a text and returns a path ending in its token; take() parses that path, removes the
 * entry and reads the text back. One mutex guards the map, and put() lets go of it while it writes
 * a memory file.
 */
#include "host/bridge/text_outbox.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>

namespace vellumtide::host {
namespace {

// A memory file holding `text`, or -1.
int memory_file_of(std::string_view text) {
  int fd = ::memfd_create("vellumtide-text", MFD_CLOEXEC);
  if (fd < 0) return -1;
  while (!text.empty()) {
    // A write may accept only part of the text, so the loop goes on with what is left.
    auto written = ::write(fd, text.data(), text.size());
    if (written <= 0) {
      ::close(fd);
      return -1;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return fd;
}

std::optional<std::string> read_memory_file(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t done = 0;
  while (done < text.size()) {
    // pread takes its own offset, because writing left the file position at the end.
    auto got = ::pread(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (got <= 0) return std::nullopt;
    done += static_cast<std::size_t>(got);
  }
  return text;
}

}  // namespace

text_outbox::~text_outbox() {
  for (const auto& [token, item] : texts_) {
    if (item.fd >= 0) ::close(item.fd);
  }
}

void text_outbox::hand_over_with(hand_over give) {
  std::lock_guard lock(mutex_);
  give_ = std::move(give);
}

std::string text_outbox::put(page_id page, std::string_view text) {
  std::unique_lock lock(mutex_);
  close_taken();
  auto token = next_++;
  auto path = std::string(kPathPrefix) + std::to_string(token);
  // An emptied memory file is how a taken text shows; an empty one could never show it, so
  // an empty text is read from the program's scheme instead.
  if (give_ && !text.empty()) {
    auto give = give_;
    lock.unlock();  // writing a big text takes a while; the token is already this text's
    int fd = memory_file_of(text);
    // The callee gets a duplicate and the entry keeps `fd`. Both refer to the same memory file, so
    // emptying it through one shows as size 0 through the other.
    int given = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    lock.lock();
    if (given >= 0) {
      // The entry is stored before the file is given away, and the lock is released first so that
      // the callee may call back into the outbox.
      texts_.emplace(token, entry{page, std::string(), fd, text.size()});
      lock.unlock();
      give(token, given);
      return path;
    }
    if (fd >= 0) ::close(fd);
  }
  texts_.emplace(token, entry{page, std::string(text)});
  return path;
}

std::optional<std::string> text_outbox::take(std::string_view path) {
  if (!path.starts_with(kPathPrefix)) return std::nullopt;
  auto digits = path.substr(kPathPrefix.size());
  std::uint64_t token = 0;
  auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), token);
  // The digits must fill the rest of the path: "/__text/12" gives token 12, while "/__text/12x"
  // gives nothing.
  if (failure != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  std::lock_guard lock(mutex_);
  auto found = texts_.find(token);
  if (found == texts_.end()) return std::nullopt;
  entry item = std::move(found->second);
  texts_.erase(found);
  if (item.fd < 0) return std::move(item.text);
  auto text = read_memory_file(item.fd);
  ::close(item.fd);
  // Emptied: the extension took it.
  if (!text || text->size() != item.bytes) return std::nullopt;
  return text;
}

void text_outbox::close_taken() {
  std::erase_if(texts_, [](const auto& item) {
    struct stat info {};
    const entry& e = item.second;
    if (e.fd < 0 || e.bytes == 0 || ::fstat(e.fd, &info) != 0 || info.st_size != 0) return false;
    ::close(e.fd);
    return true;
  });
}

void text_outbox::drop_page(page_id page) {
  std::lock_guard lock(mutex_);
  std::erase_if(texts_, [page](const auto& item) {
    if (item.second.page != page) return false;
    if (item.second.fd >= 0) ::close(item.second.fd);
    return true;
  });
}

std::size_t text_outbox::size() const {
  std::lock_guard lock(mutex_);
  return texts_.size();
}

}  // namespace vellumtide::host
