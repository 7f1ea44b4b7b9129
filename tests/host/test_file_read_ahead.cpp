/*
 * Checks that a file read and parsed ahead of time is handed out once, to the path it was started
 * for, and that a failed read is handed out as its error.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/bridge/file_read_ahead.h"

using namespace vellumtide::host;

TEST(FileReadAhead, TheEarlyReadAndItsParseServeTheFirstOpenOfItsPathOnly) {
  auto file = std::filesystem::temp_directory_path() / ("vellumtide-ahead-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << "[1]";
  file_read_ahead ahead;
  ahead.start(file.string());
  // Asking for another path must not use up the read: the next take still gets it.
  EXPECT_EQ(ahead.take("/elsewhere.json"), std::nullopt);
  auto first = ahead.take(file.string());
  // The outer value says whether a read was waiting for this path, the inner one whether that read
  // succeeded.
  ASSERT_TRUE(first && *first);
  EXPECT_EQ(*(*first)->text, "[1]");
  EXPECT_EQ(ahead.take(file.string()), std::nullopt) << "a later open reads the file afresh";
  work_progress progress;
  auto parsed = ahead.take_parse(progress);
  ASSERT_TRUE(parsed && parsed->document) << "the text taken was parsed meanwhile";
  EXPECT_EQ(parsed->document->root().size(), 1u);
  EXPECT_EQ(progress.stage, work_stage::idle);
  EXPECT_EQ(ahead.take_parse(progress), std::nullopt) << "the parse goes once";
  std::filesystem::remove(file);

  file_read_ahead missing;
  missing.start("/no/such/file.json");
  auto failed = missing.take("/no/such/file.json");
  ASSERT_TRUE(failed);
  EXPECT_FALSE(*failed) << "a read that failed answers its error, as a read then would";
  work_progress nothing_parsed;
  EXPECT_FALSE(missing.take_parse(nothing_parsed)) << "nothing was read, so nothing is parsed";
}
