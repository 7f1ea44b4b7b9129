/*
 * Checks that capped_title leaves a title within kMaxTitleCharacters untouched and shortens a
 * longer one without splitting a character.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/bridge/window_title.h"

using namespace vellumtide::host;

namespace {

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx.
std::size_t characters(const std::string& text) {
  std::size_t count = 0;
  for (char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

TEST(WindowTitle, ALongTitleIsCutAtACharacterWithAnEllipsis) {
  const std::string at_cap(kMaxTitleCharacters, 'a');
  const std::string wide_at_cap = [] {
    std::string text;
    for (std::size_t i = 0; i < kMaxTitleCharacters; ++i) text += "\u00e9";
    return text;
  }();
  struct title_case {
    std::string title;
    std::string expected;
  };
  for (const auto& [title, expected] : {
           title_case{"Vellumtide \u2014 data.json", "Vellumtide \u2014 data.json"},
           title_case{at_cap, at_cap},
           title_case{at_cap + "b", std::string(kMaxTitleCharacters - 1, 'a') + "\u2026"},
           title_case{wide_at_cap, wide_at_cap},
           title_case{wide_at_cap + "\U0001F600", wide_at_cap.substr(0, 2 * (kMaxTitleCharacters - 1)) + "\u2026"},
       }) {
    EXPECT_EQ(capped_title(title), expected) << title.size() << " bytes";
  }
  auto huge = capped_title(std::string(17'000'000, 'x'));
  EXPECT_EQ(characters(huge), kMaxTitleCharacters);
  EXPECT_TRUE(huge.ends_with("\u2026"));
}

}  // namespace
