#include "host/commands/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <future>
#include <new>
#include <optional>

#include "engine/json/big_block.h"
#include "engine/text/utf.h"
#include "host/commands/file_descriptor.h"
#include "host/commands/system_error.h"

namespace vellumtide::host {
namespace {

constexpr std::size_t kReadChunk = std::size_t{8} << 20;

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

// For a big file, a second thread puts the text's pages in place a piece ahead of the reads:
// first touches of fresh memory cost more than copying the file into it.
constexpr std::size_t kTouchAheadFrom = std::size_t{64} << 20;
constexpr std::size_t kTouchStep = std::size_t{64} << 20;

class touch_ahead {
 public:
  touch_ahead(char* data, std::size_t size)
      : work_(std::async(std::launch::async, [this, data, size] {
          for (std::size_t at = 0; at < size && !stop_; at += kTouchStep) {
            json::touch_pages(data + at, std::min(kTouchStep, size - at));
          }
        })) {}
  ~touch_ahead() { stop_ = true; }  // then the work's end is waited for

 private:
  std::atomic<bool> stop_ = false;
  std::future<void> work_;
};

result<std::string> read_open_file(int fd, std::uint64_t expected_size, std::optional<std::uint64_t> available,
                                   std::atomic<std::size_t>* read_so_far) {
  // One byte more than the file, so its end is seen without growing the text.
  const auto planned = static_cast<std::size_t>(expected_size) + 1;
  std::string bytes;
  bytes.reserve(planned);
  json::advise_huge_pages(bytes.data(), bytes.capacity());
  std::optional<touch_ahead> touching;
  if (planned >= kTouchAheadFrom) touching.emplace(bytes.data(), planned);
  // Straight into the text, a piece at a time: each piece is cleared just before the kernel
  // fills it, and no second copy is made. A file that grew meanwhile grows the text.
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (used >= planned) touching.reset();  // the text moves as it grows
      bytes.resize(used < planned ? std::min(used + kReadChunk, planned) : used + kReadChunk);
    }
    auto n = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return system_failure(errno);
    }
    used += static_cast<std::size_t>(n);
    if (read_so_far) read_so_far->store(used, std::memory_order_relaxed);
    // The file may grow while it is read.
    if (used > expected_size && available) {
      if (auto refusal = refusal_for_memory(used, *available)) return failure_text(*refusal);
    }
  }
  bytes.resize(used);
  return bytes;
}

// The file at `path` opened for reading, once it passed refuse_special, with its facts.
result<std::pair<file_descriptor, struct stat>> open_regular_file(const std::string& path, std::optional<std::uint64_t> available) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (auto refused = refuse_special(info, available)) return *refused;
  }
  file_descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd.valid()) return system_failure(errno);
  // The path may have changed between the look and the open; the open file decides.
  if (::fstat(fd.get(), &info) != 0) return system_failure(errno);
  if (auto refused = refuse_special(info, available)) return *refused;
  return std::pair{std::move(fd), info};
}

// Reads the open file a piece at a time into one buffer (reading is several times faster than
// touching a mapping's pages), checks each is UTF-8 and hands it to `each_piece`; a piece
// ends before a character its end would cut.
result<std::monostate> check_in_pieces(int fd, std::size_t size, const std::function<void(std::string_view)>& each_piece,
                                       std::atomic<std::size_t>* read_so_far) {
  std::string buffer(std::min(kReadChunk, size), '\0');
  std::size_t at = 0;
  while (at < size) {
    auto n = ::pread(fd, buffer.data(), std::min(buffer.size(), size - at), static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return system_failure(errno);
    if (n == 0) return failure_text(kFileCutWhileOpen);
    std::string_view piece(buffer.data(), static_cast<std::size_t>(n));
    if (at + piece.size() < size) {
      std::size_t cut = piece.size();
      while (cut > 0 && piece.size() - cut < 3 && (static_cast<unsigned char>(piece[cut - 1]) & 0xC0) == 0x80) --cut;
      if (cut > 0 && static_cast<unsigned char>(piece[cut - 1]) >= 0xC0) piece = piece.substr(0, cut - 1);
    }
    if (!text::is_valid_utf8(piece)) return failure_text(kNotUtf8);
    if (each_piece) each_piece(piece);
    at += piece.size();
    if (read_so_far) read_so_far->store(at, std::memory_order_relaxed);
  }
  return std::monostate{};
}

}  // namespace

result<std::shared_ptr<const mapped_file>> map_text_file(const std::string& path, std::optional<std::uint64_t> available,
                                                        std::atomic<std::size_t>* read_so_far,
                                                        const std::function<void(std::string_view)>& each_piece) {
  auto opened = open_regular_file(path, available);
  if (!opened) return opened.error();
  auto size = static_cast<std::size_t>(opened->second.st_size);
  if (size == 0) return std::shared_ptr<const mapped_file>();
  auto mapped = mapped_file::map(opened->first.get(), size);
  if (!mapped) return std::shared_ptr<const mapped_file>();
  auto checked = check_in_pieces(opened->first.get(), size, each_piece, read_so_far);
  if (!checked) return checked.error();
  return mapped;
}

result<std::string> read_text_file(const std::string& path, std::optional<std::uint64_t> available,
                                   std::atomic<std::size_t>* read_so_far) {
  try {
    auto opened = open_regular_file(path, available);
    if (!opened) return opened.error();
    auto& [fd, info] = *opened;
    auto bytes = read_open_file(fd.get(), static_cast<std::uint64_t>(info.st_size), available, read_so_far);
    if (bytes && !text::is_valid_utf8(*bytes)) return failure_text(kNotUtf8);
    return bytes;
  } catch (const std::bad_alloc&) {
    return failure_text(kOutOfMemory);
  }
}

}  // namespace vellumtide::host
