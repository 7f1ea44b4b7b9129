#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/literal_find.h"

using namespace vellumtide::text;

namespace {

const find_progress kAlways = [](std::size_t, std::size_t) { return true; };

std::vector<std::size_t> all_offsets(std::string_view text, const literal_finder& finder) {
  std::vector<std::size_t> out;
  std::size_t from = 0;
  while (auto found = finder.first_in(text, from, text.size())) {
    out.push_back(found->offset);
    from = found->offset + 1;
  }
  return out;
}

}  // namespace

TEST(LiteralFind, IgnoresCaseByUnicodeFoldingUnlessAsked) {
  struct case_ {
    std::string text, needle;
    bool match_case;
    std::vector<std::size_t> offsets;
  };
  const case_ cases[] = {
      {"Name name NAME nAmE", "name", false, {0, 5, 10, 15}},
      {"Name name NAME", "name", true, {5}},
      {"\xC3\x89t\xC3\xA9 \xC3\xA9T\xC3\x89", "\xC3\xA9t\xC3\xA9", false, {0, 6}},  // Été éTÉ
      {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "\xD0\xBC\xD0\x9E\xD0\xA1", false, {0}},  // Москва / мОС
      {"\xE2\x84\xAA" "elvin kelvin", "KELVIN", false, {0, 9}},  // the Kelvin sign folds to k
      {"stra\xC3\x9F" "e", "STRASSE", false, {}},               // simple folding: ß stays one letter
      {"aaa", "aa", false, {0, 1}},
      {"abc", "", false, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(all_offsets(c.text, literal_finder(c.needle, c.match_case)), c.offsets) << c.text << " / " << c.needle;
  }
  auto kelvin = literal_finder("k", false).first_in("\xE2\x84\xAA", 0, 3);
  ASSERT_TRUE(kelvin);
  EXPECT_EQ(kelvin->length, 3u) << "the match covers the text's bytes, not the needle's";
}

TEST(LiteralFind, MatchesAcrossChunkEdgesAreFoundAndCountedOnce) {
  // With chunks of 7 bytes every "needle" straddles an edge somewhere.
  std::string text;
  for (int i = 0; i < 50; ++i) text += "..NeeDLE" + std::string(static_cast<std::size_t>(i % 5), '-');
  literal_finder finder("needle", false);
  std::size_t last_scanned = 0;
  auto count = count_matches(text, finder, [&](std::size_t scanned, std::size_t) {
    EXPECT_GT(scanned, last_scanned);
    last_scanned = scanned;
    return true;
  }, 7);
  EXPECT_EQ(count, 50u);
  EXPECT_EQ(last_scanned, text.size());
  EXPECT_EQ(count_matches("aaaa", literal_finder("aa", false), kAlways, 3), 2u) << "matches do not overlap";

  auto at = [&](std::size_t from, bool backwards) {
    auto found = next_match(text, finder, from, backwards, kAlways, 7);
    return found ? found->offset : std::size_t(-1);
  };
  EXPECT_EQ(at(0, false), 2u);
  EXPECT_EQ(at(3, false), 10u);  // after "..NeeDLE" and ".."
  EXPECT_EQ(at(text.size() - 3, false), 2u) << "wraps to the start";
  EXPECT_EQ(at(10, true), 2u);
  EXPECT_EQ(at(11, true), 10u);
  EXPECT_EQ(at(2, true), all_offsets(text, finder).back()) << "wraps to the end";
  EXPECT_FALSE(next_match("abc", literal_finder("x", false), 1, false, kAlways, 2));
}

TEST(LiteralFind, AnAnswerOfFalseStopsTheSearch) {
  const std::string text = std::string(1000, 'a') + "needle";
  int asked = 0;
  auto stop_at_second = [&](std::size_t, std::size_t) { return ++asked < 2; };
  EXPECT_FALSE(count_matches(text, literal_finder("needle", false), stop_at_second, 100));
  EXPECT_EQ(asked, 2);
  asked = 0;
  EXPECT_FALSE(next_match(text, literal_finder("needle", false), 0, false, stop_at_second, 100));
  EXPECT_EQ(asked, 2);
}
