/*
 * Makes, claims, lists and removes the journal folders under one root. A non-blocking flock on a
 * `lock` file inside each folder tells whether a program has it, and the journal_claim that create
 * and claim return owns that descriptor, so destroying the claim frees the journal. list takes
 * each claim only long enough to learn that the folder is free. remove_journal_folder renames
 * before it deletes, and list finishes a deletion that was cut short.
 */
#include "host/journal/journal_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace vellumtide::host::journal {
namespace {

constexpr std::string_view kEndedSuffix = ".ended";

error failure_of(std::string message) { return error{error_kind::invalid_input, std::move(message), std::nullopt}; }

// The lock file's descriptor, locked; -1 when another program holds it or it cannot be made.
int lock_folder(const std::filesystem::path& dir, int& code) {
  // Without O_CLOEXEC a program started from this one would inherit the descriptor and keep the
  // lock held after the claim is gone.
  int fd = ::open((dir / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    code = errno;
    return -1;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close, which may overwrite errno; claim compares this code with EWOULDBLOCK.
    code = errno;
    ::close(fd);
    return -1;
  }
  return fd;
}

// The `lock` file is skipped because claiming can create it, which would make an old journal look
// new. 12 s and 345,000,000 ns give 12345 ms; a folder with nothing else in it gives 0 and sorts
// last in list.
std::int64_t newest_file_ms(const std::filesystem::path& dir) {
  std::int64_t newest = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    struct stat st {};
    if (entry.path().filename() == "lock" || ::stat(entry.path().c_str(), &st) != 0) continue;
    newest = std::max(newest, std::int64_t{st.st_mtim.tv_sec} * 1000 + st.st_mtim.tv_nsec / 1'000'000);
  }
  return newest;
}

}  // namespace

// The -1 left in `other` keeps its destructor from closing the descriptor, so the lock has a
// single owner.
journal_claim::journal_claim(journal_claim&& other) noexcept
    : dir(std::move(other.dir)), id(std::move(other.id)), lock_fd_(std::exchange(other.lock_fd_, -1)) {}

journal_claim& journal_claim::operator=(journal_claim&& other) noexcept {
  if (this != &other) {
    if (lock_fd_ >= 0) ::close(lock_fd_);
    dir = std::move(other.dir);
    id = std::move(other.id);
    lock_fd_ = std::exchange(other.lock_fd_, -1);
  }
  return *this;
}

journal_claim::~journal_claim() {
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

std::filesystem::path journal_store::default_root() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative or empty XDG_STATE_HOME is ignored, so the journals do not depend on the working
  // directory.
  if (state != nullptr && state[0] == '/') return std::filesystem::path(state) / "vellumtide";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : "") / ".local" / "state" / "vellumtide";
}

result<journal_store> journal_store::open(std::filesystem::path root) {
  std::error_code ec;
  // The error is dropped here because a missing parent makes the mkdir below fail with its own
  // errno. The last folder is made separately to get mode 0700.
  std::filesystem::create_directories(root.parent_path(), ec);
  if (::mkdir(root.c_str(), 0700) != 0 && errno != EEXIST) return failure_of(system_message(root.string(), errno));
  auto probe = (root / ".probe-XXXXXX").string();
  int fd = ::mkstemp(probe.data());
  if (fd < 0) return failure_of(system_message(root.string(), errno));
  ::close(fd);
  ::unlink(probe.c_str());
  return journal_store(std::move(root));
}

result<journal_claim> journal_store::create() {
  static std::atomic<unsigned> counter = 0;
  auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // The counter separates journals made by one process in the same millisecond, as in
  // 1700000000000-4242-0 and 1700000000000-4242-1.
  auto id = std::to_string(now) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  auto dir = root_ / id;
  if (::mkdir(dir.c_str(), 0700) != 0) return failure_of(system_message(dir.string(), errno));
  int code = 0;
  int fd = lock_folder(dir, code);
  if (fd < 0) return failure_of(system_message(dir.string(), code));
  // No claim owns the descriptor yet, so this failure path must close it by hand.
  if (auto failed = sync_folder(root_)) {
    ::close(fd);
    return failure_of(*failed);
  }
  return journal_claim(std::move(dir), std::move(id), fd);
}

result<journal_claim> journal_store::claim(const std::string& id) {
  // The id must be one plain folder name under root_: a slash or a leading dot, as in "..", could
  // lead elsewhere, and the ended suffix marks a journal already being removed.
  if (id.empty() || id.find('/') != std::string::npos || id.starts_with(".") || id.ends_with(kEndedSuffix)) {
    return failure_of("No such unsaved text.");
  }
  auto dir = root_ / id;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return failure_of("No such unsaved text.");
  int code = 0;
  int fd = lock_folder(dir, code);
  if (fd < 0) return failure_of(code == EWOULDBLOCK ? "Another window is keeping this text." : system_message(dir.string(), code));
  return journal_claim(std::move(dir), id, fd);
}

std::vector<journal_entry> journal_store::list() {
  std::vector<journal_entry> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(root_, ec)) {
    auto name = entry.path().filename().string();
    if (!entry.is_directory(ec) || name.starts_with(".")) continue;
    if (name.ends_with(kEndedSuffix)) {
      std::filesystem::remove_all(entry.path(), ec);  // a removal a kill cut short
      continue;
    }
    // The lock is dropped at the end of each pass, so an entry is only a candidate and must be
    // claimed again before use. Journals this process holds are skipped too, since flock conflicts
    // between separate opens.
    auto held = claim(name);
    if (!held) continue;
    found.push_back({name, entry.path(), newest_file_ms(entry.path())});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.modified_ms > b.modified_ms; });
  return found;
}

failure remove_journal_folder(const journal_claim& claim) {
  auto parent = claim.dir.parent_path();
  auto ended = claim.dir;
  ended += kEndedSuffix;
  // After this single step claim refuses the name and list deletes the folder, so a half-deleted
  // journal is not offered. The caller's lock stays held, as it follows the open file and not its
  // path.
  if (::rename(claim.dir.c_str(), ended.c_str()) != 0) return system_message("rename " + claim.dir.string(), errno);
  if (auto failed = sync_folder(parent)) return failed;
  std::error_code ec;
  std::filesystem::remove_all(ended, ec);
  if (ec) return ec.message();
  return sync_folder(parent);
}

}  // namespace vellumtide::host::journal
