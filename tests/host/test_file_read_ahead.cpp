#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/bridge/file_read_ahead.h"

using namespace vellumtide::host;

TEST(FileReadAhead, TheEarlyReadServesTheFirstOpenOfItsPathOnly) {
  auto file = std::filesystem::temp_directory_path() / ("vellumtide-ahead-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << "[1]";
  file_read_ahead ahead;
  ahead.start(file.string());
  EXPECT_EQ(ahead.take("/elsewhere.json"), std::nullopt);
  auto first = ahead.take(file.string());
  ASSERT_TRUE(first && *first);
  EXPECT_EQ((*first)->text, "[1]");
  EXPECT_EQ(ahead.take(file.string()), std::nullopt) << "a later open reads the file afresh";
  std::filesystem::remove(file);

  file_read_ahead missing;
  missing.start("/no/such/file.json");
  auto failed = missing.take("/no/such/file.json");
  ASSERT_TRUE(failed);
  EXPECT_FALSE(*failed) << "a read that failed answers its error, as a read then would";
}
