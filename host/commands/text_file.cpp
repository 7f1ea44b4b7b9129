#include "host/commands/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <new>
#include <optional>
#include <utility>

#include "engine/text/utf.h"
#include "host/commands/system_error.h"

namespace vellumtide::host {
namespace {

constexpr int kTempNameAttempts = 100;
constexpr std::size_t kReadChunk = std::size_t{1} << 16;

error failure_text(std::string_view text) {
  return error{error_kind::invalid_input, std::string(text), std::nullopt};
}

error system_failure(int error_number) { return failure_text(system_error_text(error_number)); }

// Closes a descriptor on every way out.
class descriptor {
 public:
  explicit descriptor(int fd = -1) : fd_(fd) {}
  descriptor(descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  descriptor& operator=(descriptor&& other) noexcept {
    if (this != &other) {
      close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  ~descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now, so a failing close can be reported; the errno, or 0.
  int close() {
    int fd = fd_;
    fd_ = -1;
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
  }

 private:
  int fd_;
};

// A device may act on being opened at all, so one is refused before it is opened.
std::optional<error> refuse_special(const struct stat& info, std::optional<std::uint64_t> available) {
  if (S_ISDIR(info.st_mode)) return system_failure(EISDIR);
  if (!S_ISREG(info.st_mode)) return failure_text(kNotRegularFile);
  if (available) {
    if (auto refusal = refusal_for_memory(static_cast<std::uint64_t>(info.st_size), *available)) return failure_text(*refusal);
  }
  return std::nullopt;
}

result<std::string> read_open_file(int fd, std::uint64_t expected_size, std::optional<std::uint64_t> available) {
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
    // The file may grow while it is read.
    if (bytes.size() > expected_size && available) {
      if (auto refusal = refusal_for_memory(bytes.size(), *available)) return failure_text(*refusal);
    }
  }
  return bytes;
}

int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    auto n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// The target as the kernel found it: its descriptor (no access, just the file), what it
// is, and where it lives.
struct resolved_target {
  descriptor file;
  struct stat info {};
  std::string folder;
  std::string name;
};

std::string proc_path(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Opens what `path` names, links followed by the kernel (which keeps its rules for links in
// shared sticky folders). A missing file is created empty first, through the link if the
// path is one, with the mode the user's umask gives a new file.
result<resolved_target> resolve_target(const std::string& path) {
  resolved_target target;
  int fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    int created = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (created < 0) return system_failure(errno);
    ::close(created);
    fd = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  }
  if (fd < 0) return system_failure(errno);
  target.file = descriptor(fd);
  if (::fstat(fd, &target.info) != 0) return system_failure(errno);
  if (S_ISDIR(target.info.st_mode)) return system_failure(EISDIR);

  std::string real(4096, '\0');
  auto length = ::readlink(proc_path(fd).c_str(), real.data(), real.size());
  if (length > 0 && static_cast<std::size_t>(length) < real.size()) {
    real.resize(static_cast<std::size_t>(length));
    auto slash = real.rfind('/');
    if (real.starts_with('/') && slash != std::string::npos) {
      target.folder = slash == 0 ? "/" : real.substr(0, slash);
      target.name = real.substr(slash + 1);
    }
  }
  return target;
}

// Rewrites the very file that was resolved, whatever its path says by now. Pipes and
// devices are opened without blocking, so a pipe nobody reads fails instead of hanging.
result<std::monostate> write_in_place(const resolved_target& target, std::string_view contents) {
  descriptor fd(::open(proc_path(target.file.get()).c_str(),
                       O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd.valid()) return system_failure(errno);
  int failure = write_all(fd.get(), contents);
  int closed = fd.close();
  if (failure == 0) failure = closed;
  if (failure != 0) return system_failure(failure);
  return std::monostate{};
}

// A private, empty file in the folder, opened into `out`: its name, or the errno of the last
// attempt.
std::variant<std::string, int> create_temp(int folder, const std::string& name, descriptor& out) {
  static std::atomic<unsigned> counter{0};
  int last = EEXIST;
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    std::string temp = "." + name + ".vellumtide-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // 0600 until the whole text is written: nobody else can open it in between.
    int fd = ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      out = descriptor(fd);
      return temp;
    }
    last = errno;
    if (last != EEXIST) break;
  }
  return last;
}

bool refused_by_permissions(int error_number) { return error_number == EACCES || error_number == EPERM; }

// Replacing the file by rename would give it a new owner or cut its other names.
bool must_write_in_place(const resolved_target& target) {
  if (!S_ISREG(target.info.st_mode) || target.folder.empty()) return true;
  if (target.info.st_nlink > 1) return true;
  return ::geteuid() != 0 && target.info.st_uid != ::geteuid();
}

}  // namespace

result<std::string> read_text_file(const std::string& path, std::optional<std::uint64_t> available) {
  try {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
      if (auto refused = refuse_special(info, available)) return *refused;
    }
    descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid()) return system_failure(errno);
    // The path may have changed between the look and the open; the open file decides.
    if (::fstat(fd.get(), &info) != 0) return system_failure(errno);
    if (auto refused = refuse_special(info, available)) return *refused;
    auto bytes = read_open_file(fd.get(), static_cast<std::uint64_t>(info.st_size), available);
    if (bytes && !text::is_valid_utf8(*bytes)) return failure_text(kNotUtf8);
    return bytes;
  } catch (const std::bad_alloc&) {
    return failure_text(kOutOfMemory);
  }
}

result<std::monostate> write_text_file(const std::string& path, std::string_view contents) {
  auto resolved = resolve_target(path);
  if (!resolved) return resolved.error();
  resolved_target& target = *resolved;
  if (must_write_in_place(target)) return write_in_place(target, contents);

  descriptor folder(::open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return write_in_place(target, contents);
  // The name must still be the file that was opened, not something put there since.
  struct stat named {};
  if (::fstatat(folder.get(), target.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      named.st_dev != target.info.st_dev || named.st_ino != target.info.st_ino) {
    return write_in_place(target, contents);
  }

  descriptor temp_fd;
  auto created = create_temp(folder.get(), target.name, temp_fd);
  if (auto* failure = std::get_if<int>(&created)) {
    if (refused_by_permissions(*failure)) return write_in_place(target, contents);
    return system_failure(*failure);
  }
  std::string temp = std::get<std::string>(created);
  auto abandon = [&](int failure) {
    ::unlinkat(folder.get(), temp.c_str(), 0);
    return system_failure(failure);
  };

  int failure = write_all(temp_fd.get(), contents);
  if (failure == 0 && ::fsync(temp_fd.get()) != 0) failure = errno;
  if (failure != 0) return abandon(failure);
  // Only now, with the text on disk, does the file take the target's group and mode. The
  // group comes first: changing it clears set-id bits that the mode then restores.
  struct stat written {};
  ::fstat(temp_fd.get(), &written);
  if (written.st_gid != target.info.st_gid && ::fchown(temp_fd.get(), static_cast<uid_t>(-1), target.info.st_gid) != 0) {
    temp_fd.close();
    ::unlinkat(folder.get(), temp.c_str(), 0);
    return write_in_place(target, contents);
  }
  if (::fchmod(temp_fd.get(), target.info.st_mode & 07777) != 0) return abandon(errno);
  if (int closed = temp_fd.close(); closed != 0) return abandon(closed);

  if (::renameat(folder.get(), temp.c_str(), folder.get(), target.name.c_str()) != 0) {
    failure = errno;
    ::unlinkat(folder.get(), temp.c_str(), 0);
    // A sticky folder may refuse to replace a file that we may still write.
    if (refused_by_permissions(failure)) return write_in_place(target, contents);
    return system_failure(failure);
  }
  // The rename lives in the folder; without this a crash may bring the old file back.
  ::fsync(folder.get());
  return std::monostate{};
}

}  // namespace vellumtide::host
