#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "engine/text/utf.h"

using namespace vellumtide::text;

namespace {

// The plain reading of the rule, decoding the whole text from the front: the oracle for the
// trim that reads only the ends.
std::string_view trimmed_by_full_scan(std::string_view wtf8) {
  std::size_t begin = wtf8.size();
  std::size_t end = 0;
  std::size_t pos = 0;
  while (pos < wtf8.size()) {
    const std::size_t start = pos;
    if (!is_js_whitespace(decode_wtf8(wtf8, pos))) {
      if (begin == wtf8.size()) begin = start;
      end = pos;
    }
  }
  return begin < end ? wtf8.substr(begin, end - begin) : std::string_view();
}

}  // namespace

// Whitespace of one to three bytes beside letters, stray continuation bytes, cut sequences
// and encoded surrogates, in every order a seeded generator makes.
TEST(TrimJsWhitespace, ReadingOnlyTheEndsAgreesWithAFullScan) {
  const std::array<std::string_view, 14> pieces{" ",           "\t",       "\n",   "\xC2\xA0", "\xE2\x80\xA8", "\xEF\xBB\xBF", "\xE3\x80\x80",
                                                "a",           "\xC3\xA9", "\x80", "\xE2\x80", "\xF0",         "\xED\xA0\x80", "\xF0\x90\x80\xA8"};
  std::mt19937 random(27);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const int count = static_cast<int>(random() % 9);
    for (int p = 0; p < count; ++p) text += pieces[random() % pieces.size()];
    ASSERT_EQ(trim_js_whitespace(text), trimmed_by_full_scan(text)) << testing::PrintToString(text);
  }
}
