#pragma once
// A fresh folder per test for the host's file tests, with small helpers to put and read files
// and to run work in a child process (as another user, under a limit, or to be killed).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vellumtide::host::testing {

inline constexpr uid_t kNobody = 65534;

// Runs `work` in a child process and answers whether it reported success through its exit code.
template <class Work>
bool in_child(Work work) {
  std::fflush(nullptr);  // the child must not print the parent's buffered output again
  pid_t child = ::fork();
  if (child == 0) ::_exit(work() ? 0 : 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline bool become_nobody() { return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0; }

class FileTestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vellumtide-text-file-XXXXXX";
    folder_ = mkdtemp(pattern);
    ::chmod(folder_.c_str(), 0755);  // reachable by the unprivileged saver of some tests
  }
  void TearDown() override {
    ::chmod(folder_.c_str(), 0700);
    std::filesystem::remove_all(folder_);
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
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()));
  }
  std::filesystem::path folder_;
};

}  // namespace vellumtide::host::testing
