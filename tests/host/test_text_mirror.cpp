#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/bridge/text_mirror.h"

using namespace vellumtide::host;

namespace {

// "a😀b\uD800" in WTF-8: the emoji is a surrogate pair (units 1 and 2), the last a lone high half.
const std::string kStart = "a\xF0\x9F\x98\x80" "b\xED\xA0\x80";
const std::string kLoneLow = "\xED\xB0\x80";

struct edit_case {
  const char* name;
  text_version base;
  std::vector<text_delta> changes;
  const char* expected;  // the text after the edit; nullptr when it is refused
};

// The text as a file's mapped pages.
std::shared_ptr<const mapped_file> mapped(const std::string& text) {
  std::FILE* file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  std::fflush(file);
  auto map = mapped_file::map(fileno(file), text.size());
  std::fclose(file);
  return map ? *map : nullptr;
}

class MirrorEdits : public testing::TestWithParam<edit_case> {};

TEST_P(MirrorEdits, ApplyOrRefuseAndStayOutOfStep) {
  const auto& c = GetParam();
  // The same with a reader (the journal's snapshot) holding the text, which keeps what it
  // holds, and with a file's mapped pages as the text, which the first edit copies.
  enum class start { alone, held, mapped };
  for (start form : {start::alone, start::held, start::mapped}) {
    SCOPED_TRACE(form == start::alone ? "text not shared" : form == start::held ? "text held by a reader" : "text mapped");
    text_mirror mirror;
    if (form == start::mapped) {
      auto file = mapped(kStart);
      ASSERT_TRUE(file);
      mirror.set(1, file);
    } else {
      mirror.set(1, kStart);
    }
    ASSERT_EQ(mirror.text(), kStart);
    shared_text reader = form == start::alone ? shared_text() : mirror.share();
    bool accepted = mirror.apply(c.base, 2, c.changes);
    if (reader) {
      EXPECT_EQ(reader.view(), kStart);
    }
    if (c.expected != nullptr) {
      ASSERT_TRUE(accepted);
      EXPECT_EQ(mirror.text(), c.expected);
      EXPECT_TRUE(mirror.at(2));
    } else {
      EXPECT_FALSE(accepted);
      EXPECT_FALSE(mirror.version());
      // Out of step: even an edit on the version it had is refused until the whole text comes.
      EXPECT_FALSE(mirror.apply(1, 3, std::vector<text_delta>{{0, 0, "x"}}));
      mirror.set(7, "[]");
      EXPECT_TRUE(mirror.apply(7, 8, std::vector<text_delta>{{1, 0, "1"}}));
      EXPECT_EQ(mirror.text(), "[1]");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, MirrorEdits,
    testing::Values(
        edit_case{"insert_at_start", 1, {{0, 0, "["}}, "[a\xF0\x9F\x98\x80" "b\xED\xA0\x80"},
        edit_case{"insert_after_the_pair", 1, {{3, 0, "-"}}, "a\xF0\x9F\x98\x80-b\xED\xA0\x80"},
        edit_case{"remove_the_whole_pair", 1, {{1, 2, ""}}, "ab\xED\xA0\x80"},
        edit_case{"replace_at_the_end", 1, {{5, 0, "!"}}, "a\xF0\x9F\x98\x80" "b\xED\xA0\x80!"},
        edit_case{"changes_apply_one_after_another", 1, {{4, 1, ""}, {0, 1, "zz"}}, "zz\xF0\x9F\x98\x80" "b"},
        edit_case{"non_ascii_insert_counts_units", 1, {{0, 1, "\xC3\xA9\xE2\x82\xAC"}, {2, 0, "|"}}, "\xC3\xA9\xE2\x82\xAC|\xF0\x9F\x98\x80" "b\xED\xA0\x80"},
        edit_case{"stale_base", 0, {{0, 0, "x"}}, nullptr},
        edit_case{"base_from_the_future", 5, {{0, 0, "x"}}, nullptr},
        edit_case{"offset_past_the_end", 1, {{6, 0, "x"}}, nullptr},
        edit_case{"removal_past_the_end", 1, {{4, 2, ""}}, nullptr},
        edit_case{"insert_inside_the_pair", 1, {{2, 0, "x"}}, nullptr},
        edit_case{"removal_ending_inside_the_pair", 1, {{0, 2, ""}}, nullptr},
        edit_case{"removal_starting_inside_the_pair", 1, {{2, 1, ""}}, nullptr},
        edit_case{"low_half_joining_the_lone_high_half", 1, {{5, 0, kLoneLow}}, nullptr},
        edit_case{"second_change_fails_after_the_first", 1, {{0, 0, "x"}, {99, 0, "y"}}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextMirror, FindsOffsetsOnEitherSideOfTheLastEdit) {
  // Typing moves the mark; an edit far before it, or back to the start, still lands right.
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "\xC3\xA9\xF0\x9F\x98\x80";  // 3 units each
  text_mirror mirror;
  mirror.set(1, text);
  text_version v = 1;
  auto edit = [&](std::size_t offset, std::size_t removed, std::string inserted) {
    EXPECT_TRUE(mirror.apply(v, v + 1, std::vector<text_delta>{{offset, removed, std::move(inserted)}})) << offset;
    ++v;
  };
  edit(2400, 0, "a");
  edit(2401, 0, "b");
  edit(1500, 3, "");   // back, nearer the mark than the start
  edit(3, 1, "E");     // back, nearer the start
  edit(2999, 0, "z");  // the end
  std::string expected = text;
  expected.insert(2400 / 3 * 6, "ab");
  expected.erase(1500 / 3 * 6, 6);
  expected.replace(6, 2, "E");
  expected += "z";
  EXPECT_EQ(mirror.text(), expected);
  EXPECT_FALSE(mirror.apply(v, v + 1, std::vector<text_delta>{{2, 0, "x"}})) << "inside the first pair";
}

}  // namespace
