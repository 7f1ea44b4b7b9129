/*
 * Pins the exact text the writer produces for numbers, quoted strings and whole documents in both
 * layouts, and builds one document by hand to check that it follows the parser's member order. The
 * last tests cover the two guards on output size: a check that compares the written length with a
 * limit, and a write that returns an error instead of an oversized text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/json/builder.h"
#include "engine/json/number_text.h"
#include "engine/json/parse.h"
#include "engine/json/write.h"

using namespace vellumtide::json;

// Plain digits are used from 0.000001 up to below 1e21, and an exponent outside that range: 1e20
// is written out in full, 1e21 is not. Negative zero loses its sign, and infinities and NaN become
// null because JSON has no number for them.
TEST(NumberText, FollowsEcmaScriptLayout) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.5, "1.5"},
      {-2.25, "-2.25"},
      {100, "100"},
      {1e20, "100000000000000000000"},
      {1e21, "1e+21"},
      {1.5e21, "1.5e+21"},
      {123456789012345680000.0, "123456789012345680000"},
      {0.000001, "0.000001"},
      {0.0000001, "1e-7"},
      {1.2345e-7, "1.2345e-7"},
      {0.1 + 0.2, "0.30000000000000004"},
      {9007199254740993.0, "9007199254740992"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {5e-324, "5e-324"},
      {-1e-10, "-1e-10"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
      {std::nan(""), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.text;
}

// Empty arrays and objects stay closed on one line, while a filled one puts its members on lines
// of their own.
TEST(Write, IndentedFormMatchesTheTwoSpaceLayout) {
  auto doc = parse(R"({"a":1,"b":[],"c":{},"d":[true,{"e":null}]})");
  ASSERT_TRUE(doc.ok());
  EXPECT_EQ(write(doc->root(), layout::indented),
            "{\n"
            "  \"a\": 1,\n"
            "  \"b\": [],\n"
            "  \"c\": {},\n"
            "  \"d\": [\n"
            "    true,\n"
            "    {\n"
            "      \"e\": null\n"
            "    }\n"
            "  ]\n"
            "}");
  EXPECT_EQ(write(doc->root(), layout::compact), R"({"a":1,"b":[],"c":{},"d":[true,{"e":null}]})");
}

TEST(Write, QuoteEscapesOnlyWhatJsonNeeds) {
  const struct {
    // A view and not a C string, because one case holds a zero byte and gives its length, 8,
    // explicitly.
    std::string_view raw;
    const char* quoted;
  } cases[] = {
      {"plain", "\"plain\""},
      {"q\"b\\s/", "\"q\\\"b\\\\s/\""},
      {std::string_view("\b\t\n\f\r\x01\x1f\0", 8), "\"\\b\\t\\n\\f\\r\\u0001\\u001f\\u0000\""},
      {"\xE2\x80\xA8\xE2\x80\xA9", "\"\xE2\x80\xA8\xE2\x80\xA9\""},
      {"\xED\xA0\x80", "\"\\ud800\""},          // lone high surrogate
      {"\xED\xBF\xBF", "\"\\udfff\""},          // lone low surrogate
      {"\xED\x9F\xBF", "\"\xED\x9F\xBF\""},  // U+D7FF is an ordinary character
  };
  for (const auto& c : cases) EXPECT_EQ(quote(c.raw), c.quoted);
}

TEST(Builder, DirectObjectsApplyMemberOrderAndRetainOtherDocuments) {
  auto source = parse(R"(["a string long enough to live in the arena"])");
  ASSERT_TRUE(source.ok());
  document built;
  {
    document_builder b;
    b.retain(*source);
    const std::pair<std::string_view, value> members[] = {
        {"z", source->root().items()[0]}, {"1", value::number(1)}, {"z", value::boolean(true)}, {"0", value{}}};
    // The second z replaces the value of the first, and the index names 0 and 1 move ahead of it,
    // as in a parsed object.
    built = std::move(b).finish(b.object(members));
  }
  source = parse("[]");  // the builder's copy keeps the old storage alive
  EXPECT_EQ(write(built.root(), layout::compact), R"({"0":null,"1":1,"z":true})");
}

TEST(Write, SizeCheckCountsExactlyWhatTheWriterLaysOut) {
  // Escape-free strings and one-digit numbers: the count is exact, so the text fits its own
  // length and not one byte less, in both layouts.
  const char* const documents[] = {
      "0", "null", "[]", "{}", "[1]", R"({"a":1})", R"([1,[2,[3,{}]],{"b":[null,true]}])",
      R"({"k":{"x":[[],{}],"y":"text"},"z":[1,2,3]})",
  };
  for (const char* text : documents) {
    const auto doc = parse(text);
    ASSERT_TRUE(doc.ok()) << text;
    for (const layout form : {layout::compact, layout::indented}) {
      // For {"a":1} in compact form the size is 7, so a limit of 7 is not exceeded and 6 is. No
      // document writes to an empty text, so size - 1 cannot wrap.
      const std::size_t size = write(doc->root(), form).size();
      EXPECT_FALSE(written_size_exceeds(doc->root(), form, size)) << text;
      EXPECT_TRUE(written_size_exceeds(doc->root(), form, size - 1)) << text;
    }
  }
}

TEST(Write, WithinBudgetRefusesTextsPastTheOutputLimit) {
  // 9,000 nested arrays around 60,000 zeros: 126 kB of text that would indent past 1 GiB.
  std::string wide = std::string(9000, '[') + "0";
  for (int i = 0; i < 60000; ++i) wide += ",0";
  wide += std::string(9000, ']');
  const auto doc = parse(wide);
  ASSERT_TRUE(doc.ok());
  // Indented, each of the 60,001 zeros gets its own line behind 9000 * 2 = 18,000 spaces. That is
  // 1,080,018,000 bytes of spaces alone, above the 1,073,741,824 of 1 GiB.
  const auto refused = write_within_budget(doc->root(), layout::indented, "The test text");
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().message, "The test text would be larger than 1 GiB, the most this program writes");
  const auto compact = write_within_budget(doc->root(), layout::compact, "The test text");
  ASSERT_TRUE(compact.ok());
  EXPECT_EQ(*compact, wide);
}
