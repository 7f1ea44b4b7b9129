#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <set>
#include <thread>

#include "host/commands/text_file.h"

namespace fs = std::filesystem;
using namespace vellumtide::host;

namespace {

constexpr uid_t kNobody = 65534;

// Runs `work` in a child process (as another user, or under a memory limit) and answers
// whether it reported success through its exit code.
template <class Work>
bool in_child(Work work) {
  std::fflush(nullptr);  // the child must not print the parent's buffered output again
  pid_t child = ::fork();
  if (child == 0) ::_exit(work() ? 0 : 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class TextFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vellumtide-text-file-XXXXXX";
    folder_ = mkdtemp(pattern);
    ::chmod(folder_.c_str(), 0755);  // reachable by the unprivileged saver below
  }
  void TearDown() override {
    ::chmod(folder_.c_str(), 0700);
    fs::remove_all(folder_);
  }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  static void put(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  static std::string get(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }
  fs::path folder_;
};

TEST_F(TextFile, ReadsUtf8AsItIsAndRefusesEverythingElse) {
  put(path("bom.json"), "\xEF\xBB\xBF[1]\r\n");
  EXPECT_EQ(*read_text_file(path("bom.json")), "\xEF\xBB\xBF[1]\r\n");

  struct refused {
    const char* bytes;
  };
  for (auto [bytes] : {refused{"\xE9" "a"}, refused{"\xED\xA0\x80"}, refused{"\xC0\xAF"}}) {
    put(path("bad.txt"), bytes);
    auto text = read_text_file(path("bad.txt"));
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error().message, "stream did not contain valid UTF-8");
  }
}

TEST_F(TextFile, FailuresCarryTheSystemTextAndNumber) {
  EXPECT_EQ(read_text_file(path("missing.json")).error().message, "No such file or directory (os error 2)");
  EXPECT_EQ(read_text_file(folder_.string()).error().message, "Is a directory (os error 21)");
  EXPECT_EQ(write_text_file(path("no/such/folder.json"), "x").error().message,
            "No such file or directory (os error 2)");
  EXPECT_EQ(write_text_file(folder_.string(), "x").error().message, "Is a directory (os error 21)");
}

TEST_F(TextFile, WritesExactlyAndLeavesNoTemporaryFile) {
  const std::string file = path("data.json");
  ASSERT_TRUE(write_text_file(file, "{\"a\": 1}\r\n").ok());
  EXPECT_EQ(get(file), "{\"a\": 1}\r\n");
  ASSERT_TRUE(write_text_file(file, "").ok());
  EXPECT_EQ(fs::file_size(file), 0u);
  EXPECT_EQ(entries(), 1u);
}

TEST_F(TextFile, ReplacingKeepsThePermissionsOfTheFile) {
  const std::string file = path("private.json");
  put(file, "old");
  ::chmod(file.c_str(), 0640);
  ASSERT_TRUE(write_text_file(file, "new").ok());
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(get(file), "new");
}

TEST_F(TextFile, SavingThroughALinkReplacesItsTargetAndKeepsTheLink) {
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

// The fault this design mends: a write that fails part way must not cost the user the
// file. A file-size limit makes the write fail after the first bytes.
TEST_F(TextFile, AFailingWriteLeavesTheOldContentWhole) {
  const std::string file = path("precious.json");
  const std::string old_content = "{\"keep\": \"me\"}";
  put(file, old_content);

  struct rlimit saved {};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  auto previous_handler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  auto written = write_text_file(file, std::string(100000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous_handler);

  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().message, "File too large (os error 27)");
  EXPECT_EQ(get(file), old_content);
  EXPECT_EQ(entries(), 1u) << "the temporary file was left behind";
}

TEST_F(TextFile, AFolderThatTakesNoNewFileIsWrittenInPlace) {
  const std::string file = path("data.json");
  put(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder_.c_str(), 0555), 0);
  bool written = false;
  if (::geteuid() != 0) {
    written = write_text_file(file, "new").ok();
  } else {
    // Root may create files anywhere; save as an ordinary user instead.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool ok = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && write_text_file(file, "new").ok();
      ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    written = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  EXPECT_TRUE(written);
  EXPECT_EQ(get(file), "new");
}

// Files that could block the window forever or never end are refused before a byte is read.
TEST_F(TextFile, ReadsOnlyRegularFiles) {
  ASSERT_EQ(::mkfifo(path("pipe.json").c_str(), 0600), 0);
  for (const std::string& file : {path("pipe.json"), std::string("/dev/zero")}) {
    auto reading = std::async(std::launch::async, [file] { return read_text_file(file); });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      std::ofstream(path("pipe.json")) << "unblock";
      FAIL() << file << " blocked the read";
    }
    auto text = reading.get();
    ASSERT_FALSE(text.ok()) << file;
    EXPECT_EQ(text.error().message, kNotRegularFile) << file;
  }
}

// A file is read when the memory available holds kMemoryPerFileByte times its size; beyond
// that it is refused before a byte is read, with both sizes named.
TEST_F(TextFile, ReadsWhatTheMemoryAvailableCanHold) {
  put(path("small.json"), std::string(1000, ' ') + "[]");
  EXPECT_TRUE(read_text_file(path("small.json"), 3006).ok());
  auto refused = read_text_file(path("small.json"), 3005);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().message,
            "This file is too large to open with the memory available: it is 1.0 kB (1002 bytes), opening it "
            "needs about 3 times that, and 3.0 kB (3005 bytes) is available.");
  EXPECT_TRUE(read_text_file(path("small.json"), std::nullopt).ok());

  {
    std::ofstream sparse(path("sparse.json"));
  }
  ASSERT_EQ(::truncate(path("sparse.json").c_str(), std::int64_t{1} << 40), 0);
  auto huge = read_text_file(path("sparse.json"), std::uint64_t{24} << 30);
  ASSERT_FALSE(huge.ok());
  EXPECT_EQ(huge.error().message,
            "This file is too large to open with the memory available: it is 1.1 TB (1099511627776 bytes), "
            "opening it needs about 3 times that, and 25.8 GB (25769803776 bytes) is available.");
}

TEST(MemoryRoom, ReadsTheAvailableFigureOfMeminfo) {
  EXPECT_EQ(available_memory_of("MemTotal:       24576000 kB\nMemFree:  100 kB\nMemAvailable:   12000000 kB\n"),
            std::uint64_t{12000000} * 1024);
  EXPECT_EQ(available_memory_of("MemTotal:       24576000 kB\n"), std::nullopt);
  EXPECT_EQ(available_memory_of("XMemAvailable: 5 kB\n"), std::nullopt);
  EXPECT_TRUE(available_memory().has_value());
}

TEST_F(TextFile, AReadThatRunsOutOfMemoryFailsWithoutEndingTheProgram) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "The address sanitizer reserves its shadow memory up front; a capped address space ends it.";
#endif
  const std::string file = path("big.json");
  { std::ofstream create(file); }
  ASSERT_EQ(::truncate(file.c_str(), std::int64_t{768} << 20), 0);
  EXPECT_TRUE(in_child([&] {
    struct rlimit small {std::uint64_t{256} << 20, std::uint64_t{256} << 20};
    ::setrlimit(RLIMIT_AS, &small);
    auto text = read_text_file(file);
    return !text.ok() && text.error().message == kOutOfMemory;
  }));
}

// Another local user watching the folder must never find the new text in a file that is
// more open than 0600 while it is being written.
TEST_F(TextFile, TheTemporaryFileIsPrivateFromItsCreation) {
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

TEST_F(TextFile, AFileThatCannotBeReplacedWhollyIsWrittenInPlace) {
  // A second name for the file must see the new text.
  put(path("original.json"), "old");
  fs::create_hard_link(folder_ / "original.json", folder_ / "second.json");
  ASSERT_TRUE(write_text_file(path("second.json"), "new").ok());
  EXPECT_EQ(get(path("original.json")), "new");

  // Another user's file that we may write keeps its owner and group.
  const std::string shared = path("shared.json");
  put(shared, "old");
  ASSERT_EQ(::chown(shared.c_str(), 0, kNobody), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 0664), 0);
  ASSERT_EQ(::chmod(folder_.c_str(), 0777), 0);
  EXPECT_TRUE(in_child([&] {
    return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && write_text_file(shared, "new").ok();
  }));
  struct stat info {};
  ASSERT_EQ(::stat(shared.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_gid, kNobody);
  EXPECT_EQ(get(shared), "new");
}

// Links are the kernel's to follow: a loop is an error, never a file put in the link's place.
TEST_F(TextFile, ALinkLoopFailsAndStaysALink) {
  fs::create_symlink("b.json", folder_ / "a.json");
  fs::create_symlink("a.json", folder_ / "b.json");
  auto written = write_text_file(path("a.json"), "x");
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error().message, "Too many levels of symbolic links (os error 40)");
  EXPECT_TRUE(fs::is_symlink(folder_ / "a.json"));
}

}  // namespace
