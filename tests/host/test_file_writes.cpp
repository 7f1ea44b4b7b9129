// A save's or export's pieces counted for the page's progress, and its Cancel: the file
// written whole, or, cancelled midway, left as it was with the cancel as the reason.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/bridge/file_writes.h"
#include "tests/host/file_test_folder.h"

using namespace vellumtide::host;

namespace {

class FileWrites : public vellumtide::host::testing::FileTestFolder {};

TEST_F(FileWrites, PiecesAreCountedAndACancelStopsTheWriteLeavingTheFileWhole) {
  const std::string file = path("data.json");
  put(file, "old");
  // Three 8 MiB pieces and a short one.
  auto text = std::make_shared<const std::string>((std::size_t{25} << 20) + 5, 'n');

  auto whole = std::make_shared<file_write>(text->size());
  ASSERT_TRUE(write_text_file_in_pieces(file, counted_pieces(whole, pieces_of(text))).ok());
  EXPECT_EQ(whole->written, text->size());
  EXPECT_TRUE(get(file) == *text);

  put(file, "old");
  auto cancelled = std::make_shared<file_write>(text->size());
  int pieces = 0;
  auto cancel_after_two = [&pieces, cancelled, text](const std::function<bool(std::string_view)>& put) {
    return pieces_of(text)([&](std::string_view piece) {
      if (++pieces == 3) cancelled->cancelled = true;  // the user's Cancel, between pieces
      return put(piece);
    });
  };
  auto stopped = write_text_file_in_pieces(file, counted_pieces(cancelled, cancel_after_two));
  ASSERT_FALSE(stopped.ok());
  EXPECT_EQ(stopped.error().message, "The write was cancelled.");
  EXPECT_EQ(cancelled->written, std::size_t{16} << 20) << "two pieces written before the cancel";
  EXPECT_EQ(get(file), "old");
  EXPECT_EQ(entries(), 1u) << "no temporary file is left";
}

TEST_F(FileWrites, TheRegistryHoldsOneWriteAWorkspaceUntilItEnds) {
  file_write_registry writes;
  auto first = writes.start(1, 7, 100);
  EXPECT_EQ(writes.find(1, 7), first);
  EXPECT_EQ(writes.find(2, 7), nullptr) << "another page's workspace";
  writes.finish(1, 7, first);
  EXPECT_EQ(writes.find(1, 7), nullptr);

  auto running = writes.start(3, 1, 0);
  writes.drop_page(3);
  EXPECT_TRUE(running->cancelled) << "a page that goes stops its write";
  EXPECT_EQ(writes.find(3, 1), nullptr);
}

}  // namespace
