#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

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

TEST(TextOutbox, KeptInAFolderATextIsAPrivateFileTakenOnceAndRemovedWithItsPage) {
  auto folder = std::filesystem::temp_directory_path() / ("vellumtide-outbox-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  auto file_of = [&](const std::string& path) { return folder / path.substr(path.rfind('/') + 1); };
  {
    text_outbox outbox;
    outbox.keep_in(folder.string());
    auto taken = outbox.put(1, "\xEF\xBB\xBF[1]");
    auto dropped = outbox.put(2, "[2]");
    auto left = outbox.put(3, "[3]");
    ASSERT_TRUE(std::filesystem::exists(file_of(taken)));
    EXPECT_EQ(std::filesystem::status(file_of(taken)).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    EXPECT_EQ(outbox.take(taken), "\xEF\xBB\xBF[1]");
    EXPECT_FALSE(std::filesystem::exists(file_of(taken)));
    EXPECT_EQ(outbox.take(taken), std::nullopt);

    outbox.drop_page(2);
    EXPECT_FALSE(std::filesystem::exists(file_of(dropped)));
    EXPECT_TRUE(std::filesystem::exists(file_of(left)));
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "texts never taken go with the program";
  std::filesystem::remove_all(folder);
}
