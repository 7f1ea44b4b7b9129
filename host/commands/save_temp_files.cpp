/*
 * Creates a save's temporary files and clears away those of dead processes. Both sides share one
 * name form: creation writes the process id and a counter after the prefix, and the cleanup parses
 * them back, so a change to one must be made in the other.
 */
#include "host/commands/save_temp_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <optional>
#include <string_view>

namespace vellumtide::host {
namespace {

constexpr int kTempNameAttempts = 100;
constexpr std::string_view kMarker = ".vellumtide-";

std::string temp_prefix(const std::string& target_name) { return "." + target_name + std::string(kMarker); }

// The process id of a temporary file's name for `prefix`, if the name is one.
std::optional<pid_t> owner_of(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  // With the prefix gone, "42-7" gives process 42; "-7", "42-" and "42-x" are not taken for
  // temporary files and so are never deleted.
  auto dash = name.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) return std::nullopt;
  pid_t pid = 0;
  auto [end, problem] = std::from_chars(name.data(), name.data() + dash, pid);
  if (problem != std::errc{} || end != name.data() + dash || pid <= 0) return std::nullopt;
  for (char c : name.substr(dash + 1)) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return pid;
}

// Signal 0 only asks whether the process exists. EPERM means it does, under another user, so its
// file stays.
bool process_gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::variant<temp_file, int> create_temp_file(int folder, const std::string& target_name) {
  // Shared by all threads, so saves running at once in this process try different names.
  static std::atomic<unsigned> counter{0};
  int last = EEXIST;
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    std::string name = temp_prefix(target_name) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // 0600 until the whole text is written: nobody else can open it in between.
    int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) return temp_file{file_descriptor(fd), std::move(name)};
    last = errno;
    // Only a taken name is worth another try with the next number.
    if (last != EEXIST) break;
  }
  return last;
}

void remove_stale_temp_files(int folder, const std::string& target_name) {
  // A descriptor of its own, because closedir closes it while the caller's folder must stay open.
  int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* entries = ::fdopendir(listing);
  if (!entries) {
    ::close(listing);
    return;
  }
  const std::string prefix = temp_prefix(target_name);
  const pid_t self = ::getpid();
  while (auto* entry = ::readdir(entries)) {
    auto owner = owner_of(entry->d_name, prefix);
    if (owner && *owner != self && process_gone(*owner)) ::unlinkat(folder, entry->d_name, 0);
  }
  ::closedir(entries);
}

}  // namespace vellumtide::host
