#include "host/commands/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <optional>

#include "engine/text/utf.h"
#include "host/commands/file_descriptor.h"
#include "host/commands/system_error.h"

namespace vellumtide::host {
namespace {

constexpr std::size_t kReadChunk = std::size_t{1} << 16;

error failure_text(std::string_view text) {
  return error{error_kind::invalid_input, std::string(text), std::nullopt};
}

error system_failure(int error_number) { return failure_text(system_error_text(error_number)); }

// A device may act on being opened at all, so one is refused before it is opened.
std::optional<error> refuse_special(const struct stat& info, std::optional<std::uint64_t> available) {
  if (S_ISDIR(info.st_mode)) return system_failure(EISDIR);
  if (!S_ISREG(info.st_mode)) return failure_text(kNotRegularFile);
  if (available) {
    if (auto refusal = refusal_for_memory(static_cast<std::uint64_t>(info.st_size), *available)) return failure_text(*refusal);
  }
  return std::nullopt;
}

result<std::string> read_open_file(int fd, std::uint64_t expected_size, std::optional<std::uint64_t> available,
                                   std::atomic<std::size_t>* read_so_far) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(expected_size));
  char buffer[kReadChunk];
  for (;;) {
    auto n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return system_failure(errno);
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (read_so_far) read_so_far->store(bytes.size(), std::memory_order_relaxed);
    // The file may grow while it is read.
    if (bytes.size() > expected_size && available) {
      if (auto refusal = refusal_for_memory(bytes.size(), *available)) return failure_text(*refusal);
    }
  }
  return bytes;
}

}  // namespace

result<std::string> read_text_file(const std::string& path, std::optional<std::uint64_t> available,
                                   std::atomic<std::size_t>* read_so_far) {
  try {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
      if (auto refused = refuse_special(info, available)) return *refused;
    }
    file_descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid()) return system_failure(errno);
    // The path may have changed between the look and the open; the open file decides.
    if (::fstat(fd.get(), &info) != 0) return system_failure(errno);
    if (auto refused = refuse_special(info, available)) return *refused;
    auto bytes = read_open_file(fd.get(), static_cast<std::uint64_t>(info.st_size), available, read_so_far);
    if (bytes && !text::is_valid_utf8(*bytes)) return failure_text(kNotUtf8);
    return bytes;
  } catch (const std::bad_alloc&) {
    return failure_text(kOutOfMemory);
  }
}

}  // namespace vellumtide::host
