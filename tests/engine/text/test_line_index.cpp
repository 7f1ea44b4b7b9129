// Line starts in UTF-16 units and the marks of what a text holds, as the code editor would
// find them scanning the text itself: pinned cases, then generated texts against a plain
// code-point-at-a-time count (the index reads printable ASCII eight bytes at a time).

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/text/line_index.h"
#include "engine/text/utf.h"

namespace vellumtide::text {
namespace {

struct expected_index {
  std::vector<std::uint32_t> starts;
  std::size_t units, cr, lf, crlf;
  bool ascii, rtl, separators;
  bool single_byte = true;
};

void expect_index(std::string_view text, const expected_index& want) {
  auto index = index_utf16_lines(text);
  ASSERT_TRUE(index) << text;
  EXPECT_EQ(index->starts, want.starts) << text;
  EXPECT_EQ(index->units, want.units) << text;
  EXPECT_EQ(index->cr, want.cr) << text;
  EXPECT_EQ(index->lf, want.lf) << text;
  EXPECT_EQ(index->crlf, want.crlf) << text;
  EXPECT_EQ(index->basic_ascii, want.ascii) << text;
  EXPECT_EQ(index->might_hold_rtl, want.rtl) << text;
  EXPECT_EQ(index->might_hold_separators, want.separators) << text;
  EXPECT_EQ(index->single_byte, want.single_byte) << text;
}

TEST(LineIndex, CountsLinesUnitsAndMarks) {
  expect_index("", {{0}, 0, 0, 0, 0, true, false, false});
  expect_index("a\r\nb\nc\rd", {{0, 3, 5, 7}, 8, 1, 1, 1, true, false, false});
  expect_index("ends with CR\r", {{0, 13}, 13, 1, 0, 0, true, false, false});
  expect_index("{\"\xC3\xA9\":\"\xF0\x9F\x98\x80\"}\n", {{0, 11}, 11, 0, 1, 0, false, false, false, false});  // é, 😀
  expect_index("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\n\xE2\x80\xA8x", {{0, 5}, 7, 0, 1, 0, false, true, true, false});  // שלום, U+2028
  expect_index("tab\tand space ~", {{0}, 15, 0, 0, 0, true, false, false});
  expect_index("bell\x07 is not plain", {{0}, 18, 0, 0, 0, false, false, false});
  expect_index("delete\x7F too", {{0}, 11, 0, 0, 0, false, false, false});
  expect_index("\xE2\x80\x8F mark", {{0}, 6, 0, 0, 0, false, true, false, false});  // the right-to-left mark
  expect_index("caf\xC3\xA9 \xC2\xA0\xC3\xBF", {{0}, 7, 0, 0, 0, false, false, false});  // é, no-break space, ÿ
  expect_index("C1 \xC2\x85 control", {{0}, 12, 0, 0, 0, false, false, false, false});  // windows-1252 maps 0x85 to …
  expect_index("\xC4\x80 past Latin-1", {{0}, 14, 0, 0, 0, false, false, false, false});  // Ā
}

// The one-byte form windows-1252 decodes back to the same text.
TEST(LineIndex, SingleByteTextIsOneBytePerCharacter) {
  EXPECT_EQ(single_byte_text(""), "");
  EXPECT_EQ(single_byte_text("plain\r\n"), "plain\r\n");
  EXPECT_EQ(single_byte_text("{\"caf\xC3\xA9\":\"\xC2\xA0\xC3\xBF\"}"), "{\"caf\xE9\":\"\xA0\xFF\"}");
}

TEST(LineIndex, RefusesWhatIsNotStrictUtf8) {
  for (const char* bad : {"\xED\xA0\x80 lone surrogate", "cut \xE2\x80", "stray \x80 byte", "overlong \xC0\xAF", "beyond \xF4\x90\x80\x80"}) {
    EXPECT_FALSE(index_utf16_lines(bad)) << bad;
  }
}

// The same index one code point at a time.
expected_index plain_count(std::string_view text) {
  expected_index want{{0}, 0, 0, 0, 0, true, false, false};
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = decode_wtf8(text, at);
    want.units += c >= 0x10000 ? 2 : 1;
    if (c == '\r' && at < text.size() && text[at] == '\n') {
      ++at;
      ++want.units;
      ++want.crlf;
      want.starts.push_back(static_cast<std::uint32_t>(want.units));
    } else if (c == '\r' || c == '\n') {
      ++(c == '\r' ? want.cr : want.lf);
      want.starts.push_back(static_cast<std::uint32_t>(want.units));
    } else if (c != '\t' && (c < 0x20 || c > 0x7E)) {
      want.ascii = false;
    }
    want.rtl = want.rtl || c == 0x05D0;
    want.separators = want.separators || c == 0x2028;
    want.single_byte = want.single_byte && (c < 0x80 || (c >= 0xA0 && c <= 0xFF));
  }
  return want;
}

TEST(LineIndex, AgreesWithACountOneCodePointAtATime) {
  // Pieces that land on every position of an eight-byte word.
  const std::vector<std::string> pieces = {"a", "bcdefgh", " ", "\t", "\n", "\r", "\r\n", "\x1F", "\x7F", "~",
                                           "\xC3\xA9", "\xC2\x85", "\xF0\x9F\x98\x80", "\xD7\x90", "\xE2\x80\xA8"};
  std::mt19937 random(20261215);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
    const auto want = plain_count(text);
    expect_index(text, want);
    if (want.single_byte) {
      std::string back;
      for (const unsigned char byte : single_byte_text(text)) append_wtf8(back, byte);
      EXPECT_EQ(back, text);
    }
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace vellumtide::text
