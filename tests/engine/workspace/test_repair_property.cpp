// Whatever the input, the repair ends without crashing, and a reported success is text the
// strict parse accepts. Inputs are drawn from a fixed seed over fragments that steer the
// reader into its repairs, plus raw bytes.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "engine/json/parse.h"
#include "engine/workspace/repair/fix_json.h"
#include "engine/workspace/repair/repair_syntax.h"

namespace vellumtide::workspace {
namespace {

// Many tokens are present both whole and in pieces, so a draw can build a comment marker, an
// escape or a quoted string across fragments, or cut one off halfway. The last entry, 0xFF, never
// occurs in valid UTF-8.
constexpr std::string_view kFragments[] = {
    "{", "}", "[", "]", "\"", "'", ",", ":", " ", "\n", "\t", "a", "b1", "\"x\"", "1", "-", ".", "e", "+", "/",
    "*", "//", "/*", "*/", "\\", "\\\"", "(", ")", ";", "true", "None", "undefined", "NaN", "-Infinity",
    "http://", "https://x.com", "`", "```", "\xE2\x80\x9C", "\xE2\x80\x9D", "\xE2\x80\x98", "\xC2\xB4",
    "\xC2\xA0", "&quot;", "&#39;", "&amp;", "...", "0", "00", "x y", "5.5", "=", "\\u12", "\\u00e9", "f(",
    "\xEF\xBB\xBF", "\x01", "\xFF",
};

// Joins up to 24 pieces; zero pieces give an empty text, which the repair must also survive. The
// generator is taken by reference so that each call goes on from where the last one stopped.
std::string random_text(std::mt19937& rng) {
  std::uniform_int_distribution<int> length(0, 24);
  // The upper bound of this distribution is inclusive, so it has to be the last index; the plain
  // size would read past the array.
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kFragments) - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string text;
  const int n = length(rng);
  for (int i = 0; i < n; ++i) {
    // About one piece in sixteen is a single byte from the full range, including zero, which
    // std::string holds like any other.
    if (rng() % 16 == 0) {
      text += static_cast<char>(byte(rng));
    } else {
      text += kFragments[pick(rng)];
    }
  }
  return text;
}

// An unsuccessful repair is an accepted outcome here. The reader is also called directly, because
// fix_json can finish with its rules alone; its result is dropped, since only its return matters.
TEST(RepairProperty, SuccessAlwaysParsesAndNothingCrashes) {
  // The engine's number sequence is set by the C++ standard, but the distributions' mapping is
  // not, so another standard library may draw other texts from this seed.
  std::mt19937 rng(20261215);
  for (int i = 0; i < 20000; ++i) {
    const std::string text = random_text(rng);
    const repair_result r = fix_json(text);
    if (r.success) {
      EXPECT_TRUE(json::parse(r.fixed).ok()) << "input: " << testing::PrintToString(text);
    }
    (void)repair_syntax(text);
  }
}

// These inputs aim at deep recursion and at scans that start over for each quote or backslash.
// Nothing measures time, so quadratic work would show up as a run that hardly ends.
TEST(RepairProperty, HugeDamagedInputEnds) {
  std::string unclosed;
  // Each round adds a quote followed by a letter, which leaves open whether that quote closes the
  // string, 20000 times over.
  for (int i = 0; i < 20000; ++i) unclosed += "\"a\"b ";
  std::string escaped_apostrophes;
  for (int i = 0; i < 200000; ++i) escaped_apostrophes += "\\'";
  for (const std::string& text : {std::string(100000, '['), std::string(100000, '"'), std::string(100000, '{') + "a",
                                  "[" + unclosed + "]", std::string(50000, '\\') + "\"", escaped_apostrophes}) {
    const repair_result r = fix_json(text);
    if (r.success) EXPECT_TRUE(json::parse(r.fixed).ok());
  }
}

}  // namespace
}  // namespace vellumtide::workspace
