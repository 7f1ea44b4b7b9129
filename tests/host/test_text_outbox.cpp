#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "host/bridge/text_outbox.h"

using namespace vellumtide::host;

TEST(TextOutbox, ATextIsTakenOnceByItsPathAndGoesWithItsPage) {
  text_outbox outbox;
  auto first = outbox.put(1, "\xEF\xBB\xBF{\"a\":1}");
  auto second = outbox.put(1, "[]");
  auto other_page = outbox.put(2, "null");
  EXPECT_NE(first, second);

  EXPECT_EQ(outbox.take(first), "\xEF\xBB\xBF{\"a\":1}");
  EXPECT_EQ(outbox.take(first), std::nullopt) << "a text is handed over once";

  for (std::string_view bad : {"/__text/", "/__text/x", "/__text/2x", "/index.html", "/__text/99"}) {
    EXPECT_EQ(outbox.take(bad), std::nullopt) << bad;
  }

  outbox.drop_page(1);
  EXPECT_EQ(outbox.take(second), std::nullopt) << "a page that went away leaves nothing behind";
  EXPECT_EQ(outbox.take(other_page), "null");
  EXPECT_EQ(outbox.size(), 0u);
}

TEST(TextOutbox, HandedOverATextIsAMemoryFileGivenBeforePutReturnsAndClosedOnceEmptied) {
  std::map<std::uint64_t, int> given;
  text_outbox outbox;
  outbox.hand_over_with([&](std::uint64_t token, int fd) { given.emplace(token, fd); });
  auto read_all = [](int fd) {
    struct stat info {};
    ::fstat(fd, &info);
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    EXPECT_EQ(::pread(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    return text;
  };
  auto token_of = [](const std::string& path) { return std::stoull(path.substr(path.rfind('/') + 1)); };

  auto taken_by_page = outbox.put(1, "\xEF\xBB\xBF[1]");
  auto fetched = outbox.put(1, "[2]");
  ASSERT_EQ(given.size(), 2u);
  int handed = given.at(token_of(taken_by_page));
  EXPECT_EQ(read_all(handed), "\xEF\xBB\xBF[1]");
  EXPECT_EQ(read_all(given.at(token_of(fetched))), "[2]");

  // The extension empties what it takes: the host's copy goes at the next text.
  ASSERT_EQ(::ftruncate(handed, 0), 0);
  outbox.put(2, "[3]");
  EXPECT_EQ(outbox.size(), 2u);
  EXPECT_EQ(outbox.take(taken_by_page), std::nullopt);

  // A text the extension did not take is still there for the program's scheme, once.
  EXPECT_EQ(outbox.take(fetched), "[2]");
  EXPECT_EQ(outbox.take(fetched), std::nullopt);
  outbox.drop_page(2);
  EXPECT_EQ(outbox.size(), 0u);
  for (const auto& [token, fd] : given) ::close(fd);
}

// The page takes a text from the extension when it got one, else from the program's scheme,
// as `fetchHostBytes` does; the extension empties and closes what it takes. However many
// texts pass, empty ones included, the host holds no more descriptors than before.
TEST(TextOutbox, TextsTakenByThePageLeaveNoDescriptorBehind) {
  auto open_descriptors = [] {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
  };
  std::map<std::uint64_t, int> waiting;  // the extension's side
  text_outbox outbox;
  outbox.hand_over_with([&](std::uint64_t token, int fd) { waiting.emplace(token, fd); });
  const auto before = open_descriptors();
  for (int round = 0; round < 2000; ++round) {
    auto path = outbox.put(1, round % 2 == 0 ? "" : "[1]");
    auto token = std::stoull(path.substr(path.rfind('/') + 1));
    if (auto given = waiting.find(token); given != waiting.end()) {
      ASSERT_EQ(::ftruncate(given->second, 0), 0);
      ::close(given->second);
      waiting.erase(given);
    } else {
      EXPECT_EQ(outbox.take(path), "");
    }
  }
  outbox.put(1, "[2]");  // the last emptied file goes at the next text
  EXPECT_LE(open_descriptors(), before + 2);
  EXPECT_EQ(outbox.size(), 1u);
  for (const auto& [token, fd] : waiting) ::close(fd);
}
