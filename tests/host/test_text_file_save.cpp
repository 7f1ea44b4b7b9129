// Saving under faults: kills at several moments, a full file system, refused steps. Every
// case ends with the old or the new content whole, in the file or in a copy the error names.
#include <gtest/gtest.h>
#include <signal.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>

#include "host/commands/text_file.h"
#include "tests/host/file_test_folder.h"

namespace fs = std::filesystem;
using namespace vellumtide::host;
using vellumtide::host::testing::become_nobody;
using vellumtide::host::testing::in_child;
using vellumtide::host::testing::kNobody;

namespace {

class TextFileSave : public vellumtide::host::testing::FileTestFolder {
 protected:
  // Names in the folder that a save left behind.
  std::set<std::string> leftovers() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      auto name = entry.path().filename().string();
      if (name.find(".vellumtide-") != std::string::npos) names.insert(name);
    }
    return names;
  }
};

TEST_F(TextFileSave, FailuresCarryTheSystemTextAndNumber) {
  EXPECT_EQ(write_text_file(path("no/such/folder.json"), "x").error().message,
            "No such file or directory (os error 2)");
  EXPECT_EQ(write_text_file(folder_.string(), "x").error().message, "Is a directory (os error 21)");
}

TEST_F(TextFileSave, WritesExactlyAndLeavesNoTemporaryFile) {
  const std::string file = path("data.json");
  ASSERT_TRUE(write_text_file(file, "{\"a\": 1}\r\n").ok());
  EXPECT_EQ(get(file), "{\"a\": 1}\r\n");
  ASSERT_TRUE(write_text_file(file, "").ok());
  EXPECT_EQ(fs::file_size(file), 0u);
  EXPECT_EQ(entries(), 1u);
}

// Root saving another user's file must not make root its owner.
TEST_F(TextFileSave, ReplacingKeepsOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  const std::string file = path("theirs.json");
  put(file, "old");
  ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_TRUE(write_text_file(file, "new").ok());
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kNobody);
  EXPECT_EQ(info.st_gid, kNobody);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(get(file), "new");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(TextFileSave, SavingThroughALinkReplacesItsTargetAndKeepsTheLink) {
  fs::create_directory(folder_ / "real");
  put(path("real/data.json"), "old");
  fs::create_symlink("real/data.json", folder_ / "link.json");
  fs::create_symlink("real/later.json", folder_ / "dangling.json");

  ASSERT_TRUE(write_text_file(path("link.json"), "new").ok());
  ASSERT_TRUE(write_text_file(path("dangling.json"), "created").ok());

  EXPECT_TRUE(fs::is_symlink(folder_ / "link.json"));
  EXPECT_EQ(get(path("real/data.json")), "new");
  EXPECT_TRUE(fs::is_symlink(folder_ / "dangling.json"));
  EXPECT_EQ(get(path("real/later.json")), "created");
}

// Links are the kernel's to follow: a loop is an error, never a file put in the link's place.
TEST_F(TextFileSave, ALinkLoopFailsAndStaysALink) {
  fs::create_symlink("b.json", folder_ / "a.json");
  fs::create_symlink("a.json", folder_ / "b.json");
  auto written = write_text_file(path("a.json"), "x");
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().message, "Too many levels of symbolic links (os error 40)");
  EXPECT_TRUE(fs::is_symlink(folder_ / "a.json"));
}

TEST_F(TextFileSave, AFileThatCannotBeReplacedKeepsItsNamesAndOwner) {
  // A second name for the file must see the new text.
  put(path("original.json"), "old");
  fs::create_hard_link(folder_ / "original.json", folder_ / "second.json");
  ASSERT_TRUE(write_text_file(path("second.json"), "new").ok());
  EXPECT_EQ(get(path("original.json")), "new");
  EXPECT_EQ(leftovers(), std::set<std::string>{});

  // Another user's file that we may write keeps its owner and group.
  const std::string shared = path("shared.json");
  put(shared, "old");
  ASSERT_EQ(::chown(shared.c_str(), 0, kNobody), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 0664), 0);
  ASSERT_EQ(::chmod(folder_.c_str(), 0777), 0);
  EXPECT_TRUE(in_child([&] { return become_nobody() && write_text_file(shared, "new").ok(); }));
  struct stat info {};
  ASSERT_EQ(::stat(shared.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_gid, kNobody);
  EXPECT_EQ(get(shared), "new");
}

// A folder the user may not write to takes no copy; the copy goes to the user's state folder
// and is gone once the file is rewritten.
TEST_F(TextFileSave, AFolderThatTakesNoNewFileIsRewrittenFromAPrivateCopy) {
  const std::string file = path("data.json");
  put(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  fs::create_directory(folder_ / "state");
  ASSERT_EQ(::chown((folder_ / "state").c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(folder_.c_str(), 0555), 0);
  ::setenv("XDG_STATE_HOME", path("state").c_str(), 1);
  EXPECT_TRUE(in_child([&] { return become_nobody() && write_text_file(file, "new").ok(); }));
  ::unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(get(file), "new");
  EXPECT_TRUE(fs::is_empty(folder_ / "state" / "vellumtide" / "save-copies"));
}

// A write that fails part way must not cost the user the file. A file-size limit makes the
// write fail after the first bytes.
TEST_F(TextFileSave, AFailingWriteLeavesTheOldContentWhole) {
  const std::string old_content = "{\"keep\": \"me\"}";
  put(path("plain.json"), old_content);
  put(path("linked.json"), old_content);
  fs::create_hard_link(folder_ / "linked.json", folder_ / "other-name.json");

  for (const char* name : {"plain.json", "linked.json"}) {
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto previous_handler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    auto written = write_text_file(path(name), std::string(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous_handler);

    ASSERT_FALSE(written.ok()) << name;
    EXPECT_EQ(written.error().message, "File too large (os error 27)") << name;
    EXPECT_EQ(get(path(name)), old_content) << name;
  }
  EXPECT_EQ(leftovers(), std::set<std::string>{}) << "a temporary file was left behind";
}

// A text made while it is written (a streamed export): the pieces land whole, in place or
// through a rewrite of a linked file; a maker that fails or stops midway, or a write that
// fails midway, leaves the old content whole and no temporary file.
TEST_F(TextFileSave, ATextWrittenInPiecesIsAllOrNothing) {
  const std::string old_content = "{\"keep\": \"me\"}";
  put(path("plain.json"), old_content);
  put(path("linked.json"), old_content);
  fs::create_hard_link(folder_ / "linked.json", folder_ / "other-name.json");
  const std::string piece(10000, 'p');
  auto pieces_until = [&piece](int count, std::optional<std::string> failure) -> text_pieces {
    return [&piece, count, failure](const std::function<bool(std::string_view)>& put) -> vellumtide::result<std::monostate> {
      for (int i = 0; i < count; ++i) {
        if (!put(piece)) return std::monostate{};  // the write's own failure is reported
      }
      if (failure) return vellumtide::error{vellumtide::error_kind::invalid_input, *failure, std::nullopt};
      return std::monostate{};
    };
  };

  for (const char* name : {"plain.json", "linked.json"}) {
    auto stopped = write_text_file_in_pieces(path(name), pieces_until(3, "The export was cancelled."));
    ASSERT_FALSE(stopped.ok()) << name;
    EXPECT_EQ(stopped.error().message, "The export was cancelled.");
    EXPECT_EQ(get(path(name)), old_content) << name;

    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto previous_handler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 25000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    auto too_big = write_text_file_in_pieces(path(name), pieces_until(10, std::nullopt));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous_handler);
    ASSERT_FALSE(too_big.ok()) << name;
    EXPECT_EQ(too_big.error().message, "File too large (os error 27)") << name;
    EXPECT_EQ(get(path(name)), old_content) << name;

    ASSERT_TRUE(write_text_file_in_pieces(path(name), pieces_until(4, std::nullopt)).ok()) << name;
    EXPECT_EQ(get(path(name)), piece + piece + piece + piece) << name;
  }
  EXPECT_EQ(get(path("other-name.json")), std::string(40000, 'p')) << "the linked file was rewritten in place";
  EXPECT_EQ(leftovers(), std::set<std::string>{}) << "a temporary file was left behind";
}

// A small file system of its own, in a mount namespace of a child so nothing outlives it.
// Cases: the new text does not fit at all; it fits as a copy but a hard-linked file's
// rewrite would not.
TEST_F(TextFileSave, AFullFileSystemAnswersAClearErrorAndKeepsTheOldFile) {
  const std::string small = path("small");
  fs::create_directory(small);
  bool mounted = in_child([&] {
    if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=1m") == 0;
  });
  if (!mounted) GTEST_SKIP() << "no tmpfs can be mounted here; the file-size limit case covers a failing write";

  EXPECT_TRUE(in_child([&] {
    if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=1m") != 0) return false;
    const std::string plain = small + "/plain.json";
    const std::string linked = small + "/linked.json";
    const std::string old_content(300 << 10, 'o');
    put(plain, old_content);
    put(linked, old_content);
    ::link(linked.c_str(), (small + "/second.json").c_str());

    struct full_case {
      std::string file;
      std::size_t new_size;
    };
    bool all_whole = true;
    for (const auto& [file, size] : {full_case{plain, 800 << 10}, full_case{linked, 800 << 10},
                                     full_case{linked, 500 << 10}}) {
      auto written = write_text_file(file, std::string(size, 'n'));
      bool whole = !written.ok() && written.error().message == "No space left on device (os error 28)" &&
                   get(file) == old_content;
      if (!whole) std::fprintf(stderr, "%s (%zu bytes): %s\n", file.c_str(), size, written ? "saved" : written.error().message.c_str());
      all_whole = all_whole && whole;
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(small)) ++files;
    return all_whole && files == 3;
  }));
}

// A child saves a big text and is killed at several moments of it. After each kill the file
// holds the old or the new text whole; a hard-linked file rewritten in place when the kill
// came may be neither, and then its copy beside it holds the new text whole. The next save
// removes what the killed ones left.
TEST_F(TextFileSave, KillsDuringASaveLeaveAWholeText) {
  const std::string old_content(8 << 20, 'o');
  const std::string new_content(8 << 20, 'n');
  put(path("plain.json"), old_content);
  put(path("linked.json"), old_content);
  fs::create_hard_link(folder_ / "linked.json", folder_ / "second.json");

  for (const char* name : {"plain.json", "linked.json"}) {
    const std::string file = path(name);
    for (int delay_us : {0, 2000, 10000, 30000, 80000, 200000}) {
      int started[2];
      ASSERT_EQ(::pipe(started), 0);
      std::fflush(nullptr);
      pid_t child = ::fork();
      if (child == 0) {
        ::close(started[0]);
        ::write(started[1], "s", 1);
        for (;;) write_text_file(file, new_content);
      }
      ::close(started[1]);
      char signal_byte = 0;
      ASSERT_EQ(::read(started[0], &signal_byte, 1), 1);
      ::close(started[0]);
      ::usleep(static_cast<useconds_t>(delay_us));
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);

      auto now = get(file);
      bool whole = now == old_content || now == new_content;
      if (!whole) {
        for (const auto& left : leftovers()) whole = whole || get(path(left)) == new_content;
      }
      EXPECT_TRUE(whole) << name << " killed after " << delay_us << " µs: " << now.size() << " bytes and no whole copy";
    }
    ASSERT_TRUE(write_text_file(file, new_content).ok());
    EXPECT_EQ(get(file), new_content);
    EXPECT_EQ(leftovers(), std::set<std::string>{}) << name;
  }
  EXPECT_EQ(get(path("second.json")), new_content);
}

TEST_F(TextFileSave, OnlyLeftoversOfGoneProcessesAreRemoved) {
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = ".data.json.vellumtide-" + std::to_string(gone) + "-7";
  const std::string running = ".data.json.vellumtide-" + std::to_string(::getppid()) + "-7";
  const std::string other_file = ".other.json.vellumtide-" + std::to_string(gone) + "-7";
  const std::string not_ours = ".data.json.vellumtide-notes";
  for (const auto& name : {dead, running, other_file, not_ours}) put(path(name), "partial");

  ASSERT_TRUE(write_text_file(path("data.json"), "new").ok());
  EXPECT_EQ(leftovers(), (std::set<std::string>{running, other_file, not_ours}));
}

// Another local user watching the folder must never find the new text in a file that is
// more open than 0600 while it is being written.
TEST_F(TextFileSave, TheTemporaryFileIsPrivateFromItsCreation) {
  const std::string file = path("secret.json");
  put(file, "old");
  ::chmod(file.c_str(), 0600);
  auto old_mask = ::umask(022);

  int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(::inotify_add_watch(watch, folder_.c_str(), IN_CREATE), 0);
  std::atomic<bool> stop{false};
  std::set<unsigned> seen_modes;
  std::thread watcher([&] {
    alignas(struct inotify_event) char events[4096];
    while (!stop) {
      auto n = ::read(watch, events, sizeof events);
      for (char* at = events; n > 0 && at < events + n;) {
        auto* event = reinterpret_cast<struct inotify_event*>(at);
        struct stat info {};
        if (event->len > 0 && ::stat(path(event->name).c_str(), &info) == 0) seen_modes.insert(info.st_mode & 0777);
        at += sizeof(struct inotify_event) + event->len;
      }
    }
  });
  const std::string text(1 << 18, 's');
  for (int save = 0; save < 100; ++save) ASSERT_TRUE(write_text_file(file, text).ok());
  stop = true;
  put(path("wake"), "");  // ends the watcher's last read
  watcher.join();
  ::close(watch);
  ::umask(old_mask);

  seen_modes.erase(0644);  // the file that woke the watcher
  EXPECT_EQ(seen_modes, std::set<unsigned>{0600});
}

}  // namespace
