/*
 * Checks that a mapped file keeps giving its text after its pages are let go, and that a file
 * shortened by someone else neither ends the program nor gets saved.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "host/bridge/file_writes.h"
#include "host/commands/file_descriptor.h"
#include "host/commands/mapped_file.h"
#include "tests/host/file_test_folder.h"

using namespace vellumtide::host;

namespace {

using MappedFile = vellumtide::host::testing::FileTestFolder;

std::shared_ptr<const mapped_file> map_path(const std::string& path) {
  file_descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  // Seeking to the end gives the size to map. The mapping stays valid after the descriptor is
  // closed.
  auto size = static_cast<std::size_t>(::lseek(fd.get(), 0, SEEK_END));
  auto mapped = mapped_file::map(fd.get(), size);
  return mapped ? *mapped : nullptr;
}

// Counting numbers make the pages differ, so a page brought back at the wrong place would be
// noticed. The text may run a few bytes past the last page.
std::string text_of_pages(std::size_t pages) {
  std::string text;
  for (std::size_t i = 0; text.size() < pages * 4096; ++i) text += std::to_string(i) + ",";
  return text;
}

// Pages let go are read again from the file, unchanged.
TEST_F(MappedFile, PagesLetGoComeBackFromTheFile) {
  const auto text = text_of_pages(64);
  put(path("t.json"), text);
  auto file = map_path(path("t.json"));
  ASSERT_TRUE(file);
  ASSERT_EQ(file->bytes(), text);
  // Neither end of this range falls on a page boundary.
  file->release(100, 40 * 4096 + 7);
  file->release(0, text.size());
  EXPECT_EQ(file->bytes(), text);
  std::string buffer;
  // The arguments are a start and an end: 4000 to 9000 is 5000 bytes, crossing the page boundaries
  // at 4096 and 8192.
  EXPECT_EQ(file->read(4000, 9000, buffer), text.substr(4000, 5000));
}

// Another program shortening the file must not end this one: the lost pages read as zeros,
// and a save of the text fails, writing nothing.
TEST_F(MappedFile, AFileShortenedUnderItsMappingReadsZerosAndFailsItsSave) {
  const auto text = text_of_pages(16);
  put(path("t.json"), text);
  auto file = map_path(path("t.json"));
  ASSERT_TRUE(file);
  ASSERT_EQ(::truncate(path("t.json").c_str(), 4096), 0);

  EXPECT_EQ(file->bytes().substr(0, 4096), text.substr(0, 4096));
  // This page lies beyond the new end of the file, where touching a plain mapping raises SIGBUS.
  EXPECT_EQ(file->bytes()[8 * 4096], '\0');

  put(path("copy.json"), "[1]");
  auto saved = write_text_file_in_pieces(path("copy.json"), pieces_of(shared_text(file)));
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error().message, kFileCutWhileOpen);
  EXPECT_EQ(get(path("copy.json")), "[1]");
}

}  // namespace
