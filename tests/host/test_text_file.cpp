#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>

#include "host/commands/text_file.h"
#include "tests/host/file_test_folder.h"

using namespace vellumtide::host;
using vellumtide::host::testing::in_child;

namespace {

using TextFile = vellumtide::host::testing::FileTestFolder;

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

TEST_F(TextFile, ReadsOnlyRegularFilesUpToTheLimit) {
  ASSERT_EQ(::mkfifo(path("pipe.json").c_str(), 0600), 0);
  {
    std::ofstream sparse(path("sparse.json"));
  }
  ASSERT_EQ(::truncate(path("sparse.json").c_str(), std::int64_t{64} << 30), 0);

  struct refused {
    std::string path;
    std::string_view message;
  };
  for (const auto& [file, message] : {refused{path("pipe.json"), kNotRegularFile}, refused{"/dev/zero", kNotRegularFile},
                                      refused{path("sparse.json"), kFileTooLarge}}) {
    auto reading = std::async(std::launch::async, [file] { return read_text_file(file); });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      std::ofstream(path("pipe.json")) << "unblock";
      FAIL() << file << " blocked the read";
    }
    auto text = reading.get();
    ASSERT_FALSE(text.ok()) << file;
    EXPECT_EQ(text.error().message, message) << file;
  }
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

}  // namespace
