/*
 * Checks a literal text search that can ignore case, first on a whole text and then through the
 * chunked count and next-match functions. The chunked functions get their text from a source that
 * is either the whole string or a reader refilling one buffer, and both must give the same
 * answers. Tiny chunk sizes force matches over chunk edges. A progress callback runs through the
 * chunked searches, and its answer decides whether they go on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/literal_find.h"

using namespace vellumtide::text;

namespace {

const find_progress kAlways = [](std::size_t, std::size_t) { return true; };

// Restarts one byte past each match's start, not past its end, so overlapping matches are listed
// too: "aa" in "aaa" gives 0 and 1. The restart can fall inside a multi-byte character, as after a
// match on É, and must not produce a false match there.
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

namespace {

// The text read a piece at a time into a buffer of its own, as from a file: nothing past
// what was asked for can be seen.
text_in_pieces read_in_pieces(const std::string& text, std::string& buffer) {
  // The lambda holds references, so text and buffer must outlive the source. Each read overwrites
  // the buffer, which makes the view from the read before it unusable.
  return {text.size(), [&text, &buffer](std::size_t from, std::size_t to) {
            buffer.assign(text, from, std::min(to, text.size()) - from);
            return std::string_view(buffer);
          }};
}

}  // namespace

TEST(LiteralFind, MatchesAcrossChunkEdgesAreFoundAndCountedOnce) {
  // With chunks of 7 bytes every match straddles an edge somewhere; the Kelvin sign's match
  // is two bytes longer than the needle.
  struct text_case {
    const char* name;
    std::string item;
    const char* needle;
    std::size_t match_offset;  // in the item
  };
  for (const auto& c : {text_case{"ascii", "..NeeDLE", "needle", 2}, text_case{"longer than the needle", ".\xE2\x84\xAA" "ELVIN", "kelvin", 1}}) {
    std::string text;
    // The run of 0 to 4 dashes shifts the items against the chunk edges: five ASCII items take 5 *
    // 8 + 10 = 50 bytes, one more than seven chunks of 7.
    for (int i = 0; i < 50; ++i) text += c.item + std::string(static_cast<std::size_t>(i % 5), '-');
    literal_finder finder(c.needle, false);
    std::string buffer;
    for (bool pieces : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (pieces ? ", read in pieces" : ", whole"));
      auto source = pieces ? read_in_pieces(text, buffer) : whole_text(text);
      std::size_t last_scanned = 0;
      auto count = count_matches(source, finder, [&](std::size_t scanned, std::size_t) {
        EXPECT_GT(scanned, last_scanned);
        last_scanned = scanned;
        return true;
      }, 7);
      EXPECT_EQ(count, 50u);
      EXPECT_EQ(last_scanned, text.size());

      auto at = [&](std::size_t from, bool backwards) {
        auto found = next_match(source, finder, from, backwards, kAlways, 7);
        return found ? found->offset : std::size_t(-1);
      };
      const std::size_t first = c.match_offset;
      const std::size_t second = c.item.size() + c.match_offset;
      // A forward search accepts a match starting at from, while a backward one wants a start
      // strictly before it: from second it finds first, and from second + 1 it finds second. The
      // text ends in four dashes, so starting 3 bytes before the end leaves only the wrap.
      EXPECT_EQ(at(0, false), first);
      EXPECT_EQ(at(first + 1, false), second);
      EXPECT_EQ(at(text.size() - 3, false), first) << "wraps to the start";
      EXPECT_EQ(at(second, true), first);
      EXPECT_EQ(at(second + 1, true), second);
      EXPECT_EQ(at(first, true), all_offsets(text, finder).back()) << "wraps to the end";
    }
  }
  // Counting resumes after a match's end, unlike all_offsets: the matches are at 0 and 2, and the
  // second crosses the chunk edge at 3.
  EXPECT_EQ(count_matches(whole_text("aaaa"), literal_finder("aa", false), kAlways, 3), 2u) << "matches do not overlap";
  EXPECT_FALSE(next_match(whole_text("abc"), literal_finder("x", false), 1, false, kAlways, 2));
}

TEST(LiteralFind, AnAnswerOfFalseStopsTheSearch) {
  const std::string text = std::string(1000, 'a') + "needle";
  int asked = 0;
  // Answers true once and then false. The needle lies at 1000, far beyond two chunks of 100, and
  // asked staying at 2 shows that nothing is called after the refusal.
  auto stop_at_second = [&](std::size_t, std::size_t) { return ++asked < 2; };
  EXPECT_FALSE(count_matches(whole_text(text), literal_finder("needle", false), stop_at_second, 100));
  EXPECT_EQ(asked, 2);
  asked = 0;
  EXPECT_FALSE(next_match(whole_text(text), literal_finder("needle", false), 0, false, stop_at_second, 100));
  EXPECT_EQ(asked, 2);
}
