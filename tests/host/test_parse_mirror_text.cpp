#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/bridge/big_text.h"
#include "host/bridge/text_mirror.h"
#include "host/bridge/workspace_actions.h"

using namespace vellumtide::host;

namespace {

// Set before the rule is first read.
const bool kSmallBigText = ::setenv("VELLUMTIDE_BIG_TEXT_BYTES", "65536", 1) == 0;

constexpr std::string_view kPlain = "a plain string longer than a value holds";

std::string records_over(std::size_t bytes) {
  std::string text = "[";
  while (text.size() < bytes) text += "\"" + std::string(kPlain) + "\",";
  return text + "\"" + std::string(kPlain) + "\"]";
}

bool points_into(std::string_view string, std::string_view text) {
  return string.data() >= text.data() && string.data() < text.data() + text.size();
}

std::string_view first_string(const timed_parse& parsed) { return parsed.document->root().items()[0].as_string(); }

}  // namespace

// A big text's strings stay in it only while something else holds the text anyway (the
// big-text view's copy); a text only the mirror holds is not held by its parse, so an edit of
// it copies nothing. A document that keeps its text reads it after the mirror has moved on.
TEST(ParseMirrorText, ABigTextKeepsItsStringsInPlaceOnlyWhenItIsHeldElsewhere) {
  ASSERT_TRUE(kSmallBigText);
  text_mirror mirror;
  mirror.set(1, records_over(big_text_bytes()));
  work_progress progress;

  auto alone = parse_mirror_text(mirror, progress);
  ASSERT_TRUE(alone.document);
  EXPECT_FALSE(points_into(first_string(alone), mirror.text()));
  EXPECT_FALSE(mirror.shared()) << "the parse holds nothing of the mirror's text";

  auto viewed = mirror.share();
  auto in_place = parse_mirror_text(mirror, progress);
  ASSERT_TRUE(in_place.document);
  EXPECT_TRUE(points_into(first_string(in_place), mirror.text()));
  viewed = {};

  const std::vector<text_delta> edit{{0, 1, "[ "}};
  ASSERT_TRUE(mirror.apply(1, 2, edit));
  EXPECT_EQ(mirror.text().substr(0, 3), "[ \"");
  EXPECT_EQ(first_string(in_place), kPlain) << "the parse reads the text it was made from";

  text_mirror small;
  small.set(1, "[\"" + std::string(kPlain) + "\"]");
  auto small_viewed = small.share();
  auto copied = parse_mirror_text(small, progress);
  ASSERT_TRUE(copied.document);
  EXPECT_FALSE(points_into(first_string(copied), small.text())) << "a text under the rule is copied as ever";
}

// A file's mapped pages are never edited in place, so its parse always leaves its strings
// there, and they stay readable after the mirror's first edit copied the text.
TEST(ParseMirrorText, AMappedTextKeepsItsStringsInPlace) {
  ASSERT_TRUE(kSmallBigText);
  const auto text = records_over(big_text_bytes());
  std::FILE* file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  std::fflush(file);
  auto mapped = mapped_file::map(fileno(file), text.size());
  std::fclose(file);
  ASSERT_TRUE(mapped.ok());
  text_mirror mirror;
  mirror.set(1, *mapped);
  mapped->reset();
  work_progress progress;

  auto parsed = parse_mirror_text(mirror, progress);
  ASSERT_TRUE(parsed.document);
  EXPECT_TRUE(points_into(first_string(parsed), mirror.text()));
  ASSERT_TRUE(mirror.apply(1, 2, std::vector<text_delta>{{0, 1, "[ "}}));
  EXPECT_FALSE(points_into(first_string(parsed), mirror.text()));
  EXPECT_EQ(first_string(parsed), kPlain);
}
