#include "host/commands/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>

#include "engine/text/utf.h"
#include "host/commands/system_error.h"

namespace vellumtide::host {
namespace {

// Enough for any chain of links a user sets up; the system's own limit is 40.
constexpr int kMaxLinkHops = 40;
constexpr int kTempNameAttempts = 100;

error system_failure(int error_number) {
  return error{error_kind::invalid_input, system_error_text(error_number), std::nullopt};
}

std::string folder_of(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save really replaces: links followed, even a link whose target does not
// exist yet (the save creates it, as writing through the link would).
std::string resolve_links(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
    auto length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return path;
    target.resize(static_cast<std::size_t>(length));
    path = target.starts_with('/') ? target : folder_of(path) + "/" + target;
  }
  return path;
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

result<std::monostate> write_in_place(const std::string& path, std::string_view contents) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return system_failure(errno);
  int failure = write_all(fd, contents);
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure != 0) return system_failure(failure);
  return std::monostate{};
}

// A new, empty file beside the target, or the errno of the last attempt.
std::variant<std::pair<int, std::string>, int> create_temp_beside(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  int last = EEXIST;
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    std::string temp = folder_of(target) + "/." + name_of(target) + ".vellumtide-" +
                       std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // Mode 0666 lets the umask decide, as it would for a file created in place.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return std::pair{fd, temp};
    last = errno;
    if (last != EEXIST) break;
  }
  return last;
}

bool folder_refuses_new_files(int error_number) {
  return error_number == EACCES || error_number == EPERM;
}

}  // namespace

result<std::string> read_text_file(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return system_failure(errno);
  std::string bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    auto n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      int failure = errno;
      ::close(fd);
      return system_failure(failure);
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!text::is_valid_utf8(bytes)) {
    return error{error_kind::invalid_input, std::string(kNotUtf8), std::nullopt};
  }
  return bytes;
}

result<std::monostate> write_text_file(const std::string& path, std::string_view contents) {
  std::string target = resolve_links(path);
  struct stat existing {};
  bool exists = ::stat(target.c_str(), &existing) == 0;
  // Devices and pipes cannot be replaced by a file; they are written as they are.
  if (exists && !S_ISREG(existing.st_mode)) return write_in_place(target, contents);

  auto created = create_temp_beside(target);
  if (auto* failure = std::get_if<int>(&created)) {
    if (folder_refuses_new_files(*failure)) return write_in_place(target, contents);
    return system_failure(*failure);
  }
  auto [fd, temp] = std::get<std::pair<int, std::string>>(created);
  auto abandon = [&temp](int failure) {
    ::unlink(temp.c_str());
    return system_failure(failure);
  };
  if (exists) {
    // Ownership first: changing it clears set-id bits that the mode then restores. Only
    // root keeps another user's ownership; otherwise the file becomes the saver's.
    (void)::fchown(fd, existing.st_uid, existing.st_gid);
    ::fchmod(fd, existing.st_mode & 07777);
  }
  int failure = write_all(fd, contents);
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure != 0) return abandon(failure);
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    failure = errno;
    ::unlink(temp.c_str());
    // A sticky folder may refuse to replace another user's file that we may still write.
    if (folder_refuses_new_files(failure)) return write_in_place(target, contents);
    return system_failure(failure);
  }
  return std::monostate{};
}

}  // namespace vellumtide::host
