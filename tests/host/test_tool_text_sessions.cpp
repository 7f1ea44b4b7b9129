#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/write.h"
#include "host/bridge/methods/tool_text_sessions.h"

using namespace vellumtide;
using namespace vellumtide::host;

namespace {

std::string read_as(text_session& s, std::string_view side) {
  const auto& text = s.get(side);
  return text.document ? json::write(text.document->root(), json::layout::compact) : "invalid";
}

std::vector<text_delta> insert(std::size_t at, std::string text) { return {{at, 0, std::move(text)}}; }

}  // namespace

TEST(ToolTextSession, AnEditReReadsItsTextAndKeepsTheOther) {
  text_session s;
  EXPECT_TRUE(s.get("left").blank);  // a text never sent is the editor's empty start
  ASSERT_TRUE(s.edit("left", 0, 1, insert(0, "[1]")));
  s.set("right", 1, "{\"a\":1}");
  ASSERT_TRUE(s.edit("right", 1, 2, insert(6, ",\"b\":2")));
  EXPECT_EQ(read_as(s, "left"), "[1]");
  EXPECT_EQ(read_as(s, "right"), "{\"a\":1,\"b\":2}");
  ASSERT_TRUE(s.edit("right", 2, 3, insert(1, "x")));
  EXPECT_EQ(read_as(s, "right"), "invalid");
  EXPECT_FALSE(s.get("right").blank);
  EXPECT_TRUE(s.in_step());
}

// A bad edit never yields a different text: the session is out of step, so no answer is
// made, until the page sends the whole text.
TEST(ToolTextSession, ABadEditWaitsForTheWholeText) {
  struct bad_case {
    const char* name;
    text_version base;
    std::vector<text_delta> changes;
    bool malformed;
  };
  const std::vector<bad_case> cases{
      {"stale_base", 1, insert(0, " "), false},
      {"past_the_end", 2, insert(99, " "), false},
      {"malformed_changes", 2, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    text_session s;
    s.set("data", 2, "[1]");
    s.set("schema", 1, "{}");
    EXPECT_FALSE(c.malformed ? s.refuse("data") : s.edit("data", c.base, 3, c.changes));
    EXPECT_FALSE(s.in_step());
    EXPECT_FALSE(s.edit("data", 2, 4, insert(0, " ")));  // even on the version it had
    EXPECT_FALSE(s.in_step());
    s.set("data", 5, "[2]");
    EXPECT_TRUE(s.in_step());
    EXPECT_EQ(read_as(s, "data"), "[2]");
    ASSERT_TRUE(s.edit("data", 5, 6, insert(2, ",3")));
    EXPECT_EQ(read_as(s, "data"), "[2,3]");
  }
}

// A location is made on the text the page names by its version, in the editor's units, and
// never on a text the page no longer holds.
TEST(ToolTextSession, LocatesOnTheNamedVersionOnly) {
  using tools::locate::path_notation;
  text_session s;
  s.set("left", 1, "{\"\xC3\xA9\": [1, 2]}");
  const auto range = s.locate("left", 1, "\xC3\xA9[1]", path_notation::difference);
  ASSERT_TRUE(range);
  EXPECT_EQ(range->from, 10u);
  EXPECT_EQ(range->to, 11u);
  EXPECT_FALSE(s.locate("left", 2, "\xC3\xA9[1]", path_notation::difference));  // the page is ahead
  ASSERT_TRUE(s.edit("left", 1, 2, insert(0, " ")));
  EXPECT_EQ(s.locate("left", 2, "\xC3\xA9[1]", path_notation::difference)->from, 11u);
  ASSERT_TRUE(s.edit("left", 2, 3, insert(0, "x")));
  EXPECT_FALSE(s.locate("left", 3, "", path_notation::difference));  // the text does not parse
}
