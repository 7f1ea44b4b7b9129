// Saving a text file so that a kill, a full disk or a refused step never costs the user the
// file: the whole new text is on disk in a copy before the target is touched.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "host/commands/file_descriptor.h"
#include "host/commands/save_temp_files.h"
#include "host/commands/system_error.h"
#include "host/commands/text_file.h"

namespace vellumtide::host {
namespace {

error failure_text(std::string text) { return error{error_kind::invalid_input, std::move(text), std::nullopt}; }

error system_failure(int error_number) { return failure_text(system_error_text(error_number)); }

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

// Writes a save's whole text to a descriptor, answering why it could not.
using text_filler = std::function<result<std::monostate>(int fd)>;

text_filler filler_of(std::string_view contents) {
  return [contents](int fd) -> result<std::monostate> {
    if (int failure = write_all(fd, contents); failure != 0) return system_failure(failure);
    return std::monostate{};
  };
}

// The pieces go to the descriptor as they are made; a failed write stops the making, and its
// reason comes before the maker's.
text_filler filler_of(const text_pieces& pieces) {
  return [&pieces](int fd) -> result<std::monostate> {
    int failure = 0;
    auto made = pieces([fd, &failure](std::string_view piece) {
      failure = write_all(fd, piece);
      return failure == 0;
    });
    if (failure != 0) return system_failure(failure);
    return made;
  };
}

// Fills and flushes to the disk.
result<std::monostate> fill_synced(int fd, const text_filler& fill) {
  auto filled = fill(fd);
  if (filled && ::fsync(fd) != 0) return system_failure(errno);
  return filled;
}

// The target as the kernel found it: its descriptor (no access, just the file), what it
// is, and where it lives.
struct resolved_target {
  file_descriptor file;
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
  target.file = file_descriptor(fd);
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

// The target's folder, while its name still is the file that was opened (not something put
// there since); else no folder.
file_descriptor open_target_folder(const resolved_target& target) {
  if (target.folder.empty()) return file_descriptor();
  file_descriptor folder(::open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat named {};
  if (!folder.valid() || ::fstatat(folder.get(), target.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
      named.st_dev != target.info.st_dev || named.st_ino != target.info.st_ino) {
    return file_descriptor();
  }
  return folder;
}

// Pipes and devices are written as they are; there is no file to keep whole. They are
// opened without blocking, so a pipe nobody reads fails instead of hanging.
result<std::monostate> write_device(const resolved_target& target, const text_filler& fill) {
  file_descriptor fd(::open(proc_path(target.file.get()).c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd.valid()) return system_failure(errno);
  auto filled = fill(fd.get());
  int closed = fd.close();
  if (!filled) return filled;
  if (closed != 0) return system_failure(closed);
  return std::monostate{};
}

// Where a copy goes when the target's folder takes no new file: the user's own state folder.
std::optional<std::string> private_copy_folder() {
  std::filesystem::path base;
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
    base = state;
  } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
    base = std::filesystem::path(home) / ".local" / "state";
  } else {
    return std::nullopt;
  }
  auto folder = base / "vellumtide" / "save-copies";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  ::chmod(folder.c_str(), 0700);
  return folder.string();
}

// The whole new text, written and flushed before the target is touched.
struct save_copy {
  file_descriptor folder;
  std::string folder_path;
  temp_file file;
  bool beside_target = false;

  std::string path() const { return folder_path + (folder_path == "/" ? "" : "/") + file.name; }
  void remove() { ::unlinkat(folder.get(), file.name.c_str(), 0); }
};

bool refused_by_permissions(int error_number) {
  return error_number == EACCES || error_number == EPERM || error_number == EROFS;
}

// Beside the target when its folder takes a new file, else in the private copy folder.
result<save_copy> write_copy(file_descriptor target_folder, const resolved_target& target, const text_filler& fill) {
  save_copy copy;
  int failure = EACCES;
  if (target_folder.valid()) {
    auto created = create_temp_file(target_folder.get(), target.name);
    if (auto* made = std::get_if<temp_file>(&created)) {
      copy = save_copy{std::move(target_folder), target.folder, std::move(*made), true};
      failure = 0;
    } else {
      failure = std::get<int>(created);
    }
  }
  if (failure != 0) {
    if (!refused_by_permissions(failure)) return system_failure(failure);
    auto folder_path = private_copy_folder();
    if (!folder_path) return system_failure(failure);
    file_descriptor folder(::open(folder_path->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return system_failure(failure);
    auto created = create_temp_file(folder.get(), target.name);
    if (auto* refused = std::get_if<int>(&created)) return system_failure(*refused);
    copy = save_copy{std::move(folder), *folder_path, std::move(std::get<temp_file>(created)), false};
  }
  if (auto written = fill_synced(copy.file.fd.get(), fill); !written) {
    copy.remove();
    return written.error();
  }
  // The copy's name lives in its folder; a crash must not lose it.
  ::fsync(copy.folder.get());
  return copy;
}

// Renaming over the target may keep it only when it has no other name and its owner, group
// and mode can be given to the copy. The group comes first: changing it clears set-id bits
// that the mode then restores.
bool can_replace(const resolved_target& target, const save_copy& copy) {
  if (!copy.beside_target || target.info.st_nlink > 1) return false;
  bool root = ::geteuid() == 0;
  if (!root && target.info.st_uid != ::geteuid()) return false;
  uid_t owner = root ? target.info.st_uid : static_cast<uid_t>(-1);
  if (::fchown(copy.file.fd.get(), owner, target.info.st_gid) != 0) return false;
  return ::fchmod(copy.file.fd.get(), target.info.st_mode & 07777) == 0;
}

result<std::monostate> kept_copy_failure(int error_number, const save_copy& copy) {
  return failure_text(system_error_text(error_number) + ". The file may be incomplete; the whole text is kept in " +
                      copy.path() + ".");
}

// Copies the whole of `from` to `to`; the errno, or 0.
int copy_all(int from, int to) {
  std::string buffer(std::size_t{1} << 20, '\0');
  for (;;) {
    auto n = ::read(from, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (int failure = write_all(to, std::string_view(buffer.data(), static_cast<std::size_t>(n))); failure != 0) {
      return failure;
    }
  }
}

// Rewrites the very file that was resolved, keeping its identity (other names, owner), from
// the copy already on disk (the text may have been made as it was written, so the copy is its
// one whole form). Blocks are reserved first, so a full disk fails before a byte of the file
// changes.
result<std::monostate> rewrite_from_copy(const resolved_target& target, save_copy& copy) {
  file_descriptor source(::openat(copy.folder.get(), copy.file.name.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat copied {};
  if (!source.valid() || ::fstat(source.get(), &copied) != 0) {
    int failure = errno;
    copy.remove();
    return system_failure(failure);
  }
  file_descriptor fd(::open(proc_path(target.file.get()).c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd.valid() || (::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, copied.st_size) != 0 &&
                      errno != EOPNOTSUPP && errno != ENOSYS)) {
    int failure = errno;
    copy.remove();
    return system_failure(failure);
  }
  int failure = copy_all(source.get(), fd.get());
  if (failure == 0 && ::fsync(fd.get()) != 0) failure = errno;
  if (failure == 0 && ::ftruncate(fd.get(), copied.st_size) != 0) failure = errno;
  if (failure == 0 && ::fsync(fd.get()) != 0) failure = errno;
  if (failure == 0) failure = fd.close();
  if (failure != 0) return kept_copy_failure(failure, copy);
  copy.remove();
  return std::monostate{};
}


result<std::monostate> write_file(const std::string& path, const text_filler& fill) {
  auto resolved = resolve_target(path);
  if (!resolved) return resolved.error();
  resolved_target& target = *resolved;
  if (!S_ISREG(target.info.st_mode)) return write_device(target, fill);

  auto written = write_copy(open_target_folder(target), target, fill);
  if (!written) return written.error();
  save_copy& copy = *written;
  if (can_replace(target, copy)) {
    int closed = copy.file.fd.close();
    if (closed != 0) {
      copy.remove();
      return system_failure(closed);
    }
    if (::renameat(copy.folder.get(), copy.file.name.c_str(), copy.folder.get(), target.name.c_str()) == 0) {
      // The rename lives in the folder; without this a crash may bring the old file back.
      ::fsync(copy.folder.get());
      remove_stale_temp_files(copy.folder.get(), target.name);
      return std::monostate{};
    }
    // A sticky folder may refuse to replace a file that we may still write.
    if (!refused_by_permissions(errno)) {
      int failure = errno;
      copy.remove();
      return system_failure(failure);
    }
  }
  auto rewritten = rewrite_from_copy(target, copy);
  if (rewritten && copy.beside_target) remove_stale_temp_files(copy.folder.get(), target.name);
  return rewritten;
}

}  // namespace

result<std::monostate> write_text_file(const std::string& path, std::string_view contents) {
  return write_file(path, filler_of(contents));
}

result<std::monostate> write_text_file_in_pieces(const std::string& path, const text_pieces& pieces) {
  return write_file(path, filler_of(pieces));
}

}  // namespace vellumtide::host
