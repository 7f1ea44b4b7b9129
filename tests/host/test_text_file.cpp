/*
 * Checks how a file on disk becomes text, through a read into a string and through a memory map,
 * and what each refuses. Both paths are given invalid UTF-8 and things that are not regular files,
 * and the expected messages are compared whole, so rewording one breaks a test here. The read is
 * also held to a memory budget passed as its second argument, and to a real address-space limit.
 * Files are made in the fixture's folder, and the very large ones are sparse, so they cost almost
 * no disk.
 */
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
  // In order: a three-byte lead followed by a plain letter, an encoded surrogate (U+D800), and an
  // overlong form of "/". The first literal is split because "\xE9a" would be read as one longer
  // hex escape.
  for (auto [bytes] : {refused{"\xE9" "a"}, refused{"\xED\xA0\x80"}, refused{"\xC0\xAF"}}) {
    put(path("bad.txt"), bytes);
    auto text = read_text_file(path("bad.txt"));
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error().message, "stream did not contain valid UTF-8");
  }
}

// A big file is mapped and checked a piece of some megabytes at a time: a character cut by a
// piece's edge is whole, a bad byte past the first piece is still found.
TEST_F(TextFile, MapsAFileCheckingEveryPieceIsUtf8) {
  const std::string head(std::size_t{8} << 20, 'a');
  struct map_case {
    const char* name;
    std::string bytes;
    bool valid;
  };
  // Dropping two of the 8388608 letters puts the emoji at offset 8388606, so two of its four bytes
  // fall on each side of the 8 MiB mark.
  for (const auto& c : {map_case{"emoji across the first edge", head.substr(2) + "\xF0\x9F\x98\x80[]", true},
                        map_case{"bad byte past the first piece", head + "\xE9", false},
                        map_case{"a lone continuation at the edge", head + "\x80", false}}) {
    SCOPED_TRACE(c.name);
    put(path("big.json"), c.bytes);
    std::atomic<std::size_t> read = 0;
    auto mapped = map_text_file(path("big.json"), std::nullopt, &read);
    if (!c.valid) {
      ASSERT_FALSE(mapped.ok());
      EXPECT_EQ(mapped.error().message, kNotUtf8);
      continue;
    }
    ASSERT_TRUE(mapped.ok());
    ASSERT_TRUE(*mapped);
    EXPECT_EQ((*mapped)->bytes(), c.bytes);
    EXPECT_EQ(read, c.bytes.size());
  }
  put(path("empty.json"), "");
  auto empty = map_text_file(path("empty.json"));
  ASSERT_TRUE(empty.ok());
  EXPECT_FALSE(*empty) << "nothing to map: it is read instead";
}

TEST_F(TextFile, ReadsOnlyRegularFiles) {
  ASSERT_EQ(::mkfifo(path("pipe.json").c_str(), 0600), 0);
  for (const std::string& file : {path("pipe.json"), std::string("/dev/zero")}) {
    // Opening a pipe that has no writer can block, and /dev/zero never ends, so the attempt runs
    // on its own thread where the wait below can time out.
    auto reading = std::async(std::launch::async, [file] {
      auto mapped = map_text_file(file);
      EXPECT_FALSE(mapped.ok()) << "mapped " << file;
      return read_text_file(file);
    });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // A writer lets a reader stuck opening the pipe go on; without it, the future's destructor
      // would wait for that thread and the test would hang instead of failing.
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
  // The file is 1002 bytes, and 3 × 1002 = 3006 is the smallest budget that passes; 3005 is one
  // byte short.
  EXPECT_TRUE(read_text_file(path("small.json"), 3006).ok());
  auto refused = read_text_file(path("small.json"), 3005);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().message,
            "This file is too large to open with the memory available: it is 1.0 kB (1002 bytes), opening it "
            "needs about 3 times that, and 3.0 kB (3005 bytes) is available.");
  // With no figure for the available memory, the size check does not refuse the file.
  EXPECT_TRUE(read_text_file(path("small.json"), std::nullopt).ok());

  {
    std::ofstream sparse(path("sparse.json"));
  }
  // Extending by truncate gives a size of 1 TiB with no data behind it, so the refusal has to come
  // from the size alone.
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
  // The label must match from its start, not merely appear within a longer one.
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
    // The 768 MiB text cannot fit in a 256 MiB address space. The limit is set in the child
    // because lowering the hard limit too cannot be undone without privilege, and later tests need
    // the room.
    struct rlimit small {std::uint64_t{256} << 20, std::uint64_t{256} << 20};
    ::setrlimit(RLIMIT_AS, &small);
    auto text = read_text_file(file);
    return !text.ok() && text.error().message == kOutOfMemory;
  }));
}

}  // namespace
