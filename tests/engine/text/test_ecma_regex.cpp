/*
 * Compiles ECMAScript patterns and runs them on UTF-8 subjects through test or on UTF-16 text
 * through exec, checking matches, positions and failures.
 */
#include <gtest/gtest.h>

#include "engine/text/ecma_regex.h"
#include "engine/text/utf.h"

using vellumtide::text::ecma_regex;

TEST(EcmaRegex, MatchesAsABrowserWould) {
  const struct {
    const char* pattern;
    const char* flags;
    const char* subject;
    bool matches;
  } cases[] = {
      {"a.b", "", "a\xE2\x80\xA8" "b", false},  // "." stops at line separators
      {"a.b", "", "a\nb", false},
      {"a.b", "s", "a\xE2\x80\xA8" "b", true},
      {"a[.]b", "", "a.b", true},
      {"a\\.b", "", "axb", false},
      {"[^]", "", "\n", true},
      {"^b", "m", "a\nb", true},
      {"^b", "", "a\nb", false},
      {"a$", "", "a\n", false},
      {"\\u0041", "", "A", true},
      {"HELLO", "i", "hello", true},
      {"^.$", "", "\xF0\x9F\x98\x80", false},  // two UTF-16 units without the u flag
      {"^.$", "u", "\xF0\x9F\x98\x80", true},
  };
  for (const auto& c : cases) {
    const auto re = ecma_regex::compile(c.pattern, c.flags);
    // Stops here on a pattern that does not compile, since the result is dereferenced next.
    ASSERT_TRUE(re.ok()) << c.pattern << ": " << re.error().message;
    const auto found = re->test(c.subject);
    ASSERT_TRUE(found.ok()) << c.pattern;
    EXPECT_EQ(*found, c.matches) << c.pattern << " /" << c.flags;
  }
}

TEST(EcmaRegex, MatchPositionsCountUtf16Units) {
  const auto re = ecma_regex::compile("(b)(x)?");
  const auto m = re->exec(vellumtide::text::to_utf16("\xF0\x9F\x98\x80" "ab"));
  ASSERT_TRUE(m.ok() && m->has_value());
  // The emoji takes units 0 and 1 and the a takes unit 2, so b starts at 3 and ends at 4. The
  // optional x took no part, which leaves its group without a value.
  EXPECT_EQ((*m)->groups[0]->start, 3u);
  EXPECT_EQ((*m)->groups[1]->end, 4u);
  EXPECT_FALSE((*m)->groups[2].has_value());
}

TEST(EcmaRegex, BadPatternsAndRunawayMatchesFailCleanly) {
  EXPECT_FALSE(ecma_regex::compile("(").ok());
  EXPECT_FALSE(ecma_regex::compile("a", "gg").ok());
  EXPECT_FALSE(ecma_regex::compile("a", "x").ok());
  // Forty letters can be split among the nested repeats in 2^39 ways, and the final b makes them
  // all fail, so plain backtracking needs a limit to end.
  const auto catastrophic = ecma_regex::compile("^(a+)+$");
  const auto result = catastrophic->test(std::string(40, 'a') + "b");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().kind, vellumtide::error_kind::limit);
}
