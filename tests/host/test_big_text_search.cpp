#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>

#include "host/bridge/big_text.h"

using namespace vellumtide::host;
using vellumtide::text::text_match;

namespace {

std::shared_ptr<const big_text> big_of(std::string bytes) {
  auto made = std::make_shared<const std::string>(std::move(bytes));
  return std::make_shared<const big_text>(big_text{shared_text(made), vellumtide::text::line_map(*made)});
}

std::size_t offset_of(const std::optional<text_match>& match) { return match ? match->offset : std::size_t(-1); }

// Next and previous come from the count's one pass, waiting for it to get far enough; asked
// while it runs, they answer what a search of the text would, round the ends too.
TEST(BigTextSearch, NextAndPreviousComeFromTheCountsMatches) {
  std::string text;
  for (int i = 0; i < 1'000'000; ++i) text += i % 1000 == 7 ? "{\"Needle\": 1}\n" : "{\"hay\": 1}\n";
  auto big = big_of(text);
  struct ask {
    std::size_t from;
    bool backwards;
  };
  const ask asks[] = {{0, false}, {text.size() / 2, false}, {text.size() - 1, false}, {text.size() / 2, true},
                      {0, true},  {1, true},                 {text.size(), true}};
  big_text_search search(big, "needle", false);
  std::vector<std::future<std::optional<std::optional<text_match>>>> answers;
  for (const auto& a : asks) {
    answers.push_back(std::async(std::launch::async, [&search, a] { return search.next_from_count(a.from, a.backwards); }));
  }
  search.count_all();
  EXPECT_EQ(search.count, 1000u);
  for (std::size_t i = 0; i < std::size(asks); ++i) {
    auto answer = answers[i].get();
    ASSERT_TRUE(answer) << "ask " << i;
    auto searched = vellumtide::text::next_match(vellumtide::text::whole_text(text), search.finder, asks[i].from,
                                                 asks[i].backwards, [](std::size_t, std::size_t) { return true; });
    EXPECT_EQ(offset_of(*answer), offset_of(searched)) << "ask " << i;
  }

  big_text_search nothing(big, "absent", false);
  nothing.count_all();
  auto none = nothing.next_from_count(10, false);
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
}

// With more matches than it keeps, or stopped, the count cannot answer past what it kept, and
// the text is searched instead.
TEST(BigTextSearch, PastTheKeptMatchesOrAfterACancelTheTextIsSearched) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "needle ";
  auto big = big_of(text);
  big_text_search few(big, "needle", false);
  few.keep_at_most = 10;
  few.count_all();
  EXPECT_EQ(few.count, 100u) << "the count goes on";
  ASSERT_TRUE(few.next_from_count(8, false));
  EXPECT_EQ(offset_of(*few.next_from_count(8, false)), 14u);
  ASSERT_TRUE(few.next_from_count(8, true));
  EXPECT_EQ(offset_of(*few.next_from_count(8, true)), 7u);
  EXPECT_FALSE(few.next_from_count(text.size() - 3, false)) << "beyond the kept matches";
  EXPECT_FALSE(few.next_from_count(0, true)) << "the last match round the end was not kept";

  big_text_search stopped(big, "needle", false);
  stopped.cancelled = true;
  stopped.count_all();
  EXPECT_FALSE(stopped.next_from_count(text.size() - 3, false));
}

}  // namespace
