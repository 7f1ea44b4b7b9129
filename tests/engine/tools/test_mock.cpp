/*
 * Feeds schema texts to generate_mock with a fixed clock and compares the compact JSON rows with
 * literal text. The rows are repeatable because random choices come from one seeded stream:
 * members and rows take the next draw in turn, so an extra or missing draw shifts the values after
 * it. mock hands back rows or an error for the refusal tests, and mock_text wraps it for tests
 * that expect rows.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/json/builder.h"
#include "engine/json/write.h"
#include "engine/tools/input_document.h"
#include "engine/tools/schema/mock.h"

namespace vellumtide::tools::schema {
namespace {

// Milliseconds since the Unix epoch. It is passed in as the time, so the date-time values in the
// expected rows stay the same from run to run.
constexpr std::int64_t kNewYear2026 = 1767225600000;

result<std::string> mock(std::string_view schema_text, double rows, double seed, std::string_view profile = "users") {
  const auto schema = read_input_document(schema_text);
  EXPECT_TRUE(schema.ok()) << schema_text;
  const auto made = generate_mock(*schema, {profile, rows, seed, kNewYear2026});
  if (!made) return made.error();
  return json::write(made->root(), json::layout::compact);
}

// On an error the message stands in for the rows, so the caller's comparison prints why generation
// failed.
std::string mock_text(std::string_view schema_text, double rows, double seed, std::string_view profile = "users") {
  const auto made = mock(schema_text, rows, seed, profile);
  EXPECT_TRUE(made.ok()) << schema_text;
  return made.ok() ? *made : made.error().message;
}

constexpr const char* kUserSchema =
    R"({"type":"object","properties":{"id":{"type":"integer"},"username":{"type":"string"},"email":{"type":"string"},)"
    R"("role":{"type":"string"},"score":{"type":"number"},"active":{"type":"boolean"},)"
    R"("joined":{"type":"string","format":"date-time"},"tags":{"type":"array","items":{"type":"string"}}},)"
    R"("required":["id","username"]})";

// Just id and username are required, so the second row lacks email, active and tags, and the third
// lacks tags. The first id is draw 0.2523 times 1000, cut to 252, and the username after it ends
// in 881 from draw 0.0881.
TEST(Mock, SeedFortyTwoIsPinned) {
  EXPECT_EQ(mock_text(kUserSchema, 3, 42),
            R"([{"id":252,"username":"users_name_881","email":"users2225@users.example.com","role":"admin","score":118.46,)"
            R"("active":true,"joined":"2025-11-04T04:00:32.718Z","tags":["users_596469","users_90750","users_140209",)"
            R"("users_950088","users_924555"]},{"id":889,"username":"users_name_5505","role":"manager","score":821.5,)"
            R"("joined":"2025-11-07T22:59:37.100Z"},{"id":22,"username":"users_name_5372",)"
            R"("email":"users8453@users.example.com","role":"manager","score":696.4,"active":true,)"
            R"("joined":"2025-11-09T22:41:11.504Z"}])");
}

// Zero and negative seeds act as 1, and fractions are cut off. A row count of 0 still gives one
// row, 2.9 gives two, and 100000 is lowered to kMaxMockRows.
TEST(Mock, RowAndSeedRules) {
  const char* schema = R"({"type":"integer"})";
  EXPECT_EQ(mock_text(schema, 3, 42), mock_text(schema, 3, 42));
  EXPECT_EQ(mock_text(schema, 3, 0), mock_text(schema, 3, 1));
  EXPECT_EQ(mock_text(schema, 3, -7), mock_text(schema, 3, 1));
  EXPECT_EQ(mock_text(schema, 3, 1.9), mock_text(schema, 3, 1));
  EXPECT_EQ(mock_text(schema, 3, 4294967297.0), mock_text(schema, 3, 1));  // modulo 2^32
  EXPECT_NE(mock_text(schema, 3, 2), mock_text(schema, 3, 1));
  EXPECT_EQ(mock_text(schema, 0, 42), "[252]");
  EXPECT_EQ(mock_text(schema, 2.9, 42), "[252,88]");
  const auto many = read_input_document(mock_text(schema, 100000, 42));
  EXPECT_EQ(many->root().size(), kMaxMockRows);
}

// The text is trimmed and lower-cased before each run of characters outside a-z and 0-9 turns into
// one hyphen. Zoë 2 becomes zo-2 because ë and the space form one run, and Sales Team! keeps a
// hyphen at its end because trimming comes first. A blank profile falls back to generic.
TEST(Mock, ProfileSlug) {
  const std::pair<const char*, const char*> cases[] = {
      {"users", "users"},
      {"Sales Team!", "sales-team-"},
      {"  My Users!  ", "my-users-"},
      {"   ", "generic"},
      {"", "generic"},
      {"a--b__c", "a-b-c"},
      {"Zoë 2", "zo-2"},
      {"\xE2\x84\xAA" "elvin", "kelvin"},  // KELVIN SIGN lower-cases to k
      {"\xC4\xB0stanbul", "i-stanbul"},    // dotted capital I lower-cases to i and a combining dot
  };
  for (const auto& [profile, slug] : cases) EXPECT_EQ(profile_slug(profile), slug) << profile;
}

TEST(Mock, StringsByFormatAndMemberName) {
  // The member is required, so no draw is spent on whether to include it and its value is made
  // from the first draw.
  const auto one_member = [](const char* key, const char* schema) {
    return std::string(R"({"type":"object","properties":{")") + key + R"(":)" + schema + R"(},"required":[")" + key +
           R"("]})";
  };
  // Seed 42 draws 0.2523..., 0.0881..., 0.5773...
  const std::pair<std::string, const char*> cases[] = {
      {one_member("x", R"({"type":"string","format":"email"})"), R"([{"x":"team2523@team.example.com"}])"},
      {one_member("x", R"({"type":"string","format":"date-time"})"), R"([{"x":"2025-12-02T19:02:28.252Z"}])"},
      {one_member("UserName", R"({"type":"string"})"), R"([{"UserName":"team_name_2523"}])"},
      {one_member("work_email", R"({"type":"string"})"), R"([{"work_email":"team2523@team.example.com"}])"},
      {one_member("role", R"({"type":"string"})"), R"([{"role":"manager"}])"},
      {one_member("department", R"({"type":"string"})"), R"([{"department":"finance"}])"},
      {one_member("jobTitle", R"({"type":"string"})"), R"([{"jobTitle":"team_title_252"}])"},
      {one_member("emailRole", R"({"type":"string"})"), R"([{"emailRole":"team2523@team.example.com"}])"},
      {one_member("x", R"({"type":"string"})"), R"([{"x":"team_252345"}])"},
      {one_member("x", R"({"type":"string","minLength":50})"), R"([{"x":"team_252345"}])"},
  };
  // Member names match in part and without regard to case, and email goes before role, so
  // emailRole gets an address. minLength does not lengthen the text.
  for (const auto& [schema, rows] : cases) EXPECT_EQ(mock_text(schema, 1, 42, "Team"), rows) << schema;
}

// minimum has no effect, so 252 stands although it is below 500. A schema without a known type
// falls back to a value_ string, and enum is used ahead of type. An optional member costs an extra
// draw: required a and b get 252 and 88, while optional ones spend 0.2523 and 0.5773 on being
// included and get 88 and 222.
TEST(Mock, TypesAndKeywords) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type":"integer","minimum":500})", "[252]"},
      {R"({"type":"number"})", "[252.35]"},
      {R"({"type":"boolean"})", "[false]"},
      {R"({"type":"null"})", "[null]"},
      {R"({})", R"(["value_252345"])"},
      {R"({"oneOf":[{"type":"integer"}]})", R"(["value_252345"])"},
      {R"({"type":"date"})", R"(["value_252345"])"},
      {R"([1,2])", R"(["value_252345"])"},
      {R"({"type":["integer","string"]})", "[88]"},  // first draw picks, second makes
      {R"({"type":"integer","enum":[{"a":[1]},"b"]})", R"([{"a":[1]}])"},
      {R"({"type":"object"})", "[{}]"},
      // Members not required are made when their draw beats 0.25 (0.2523 does, 0.5773 too).
      {R"({"type":"object","properties":{"a":{"type":"integer"},"b":{"type":"integer"}}})", R"([{"a":88,"b":222}])"},
      {R"({"type":"object","properties":{"a":{"type":"integer"},"b":{"type":"integer"}},"required":["a","b"]})",
       R"([{"a":252,"b":88}])"},
      {R"({"type":"object","properties":{"a":null},"required":["a"]})", R"([{"a":"value_252345"}])"},
  };
  for (const auto& [schema, rows] : cases) EXPECT_EQ(mock_text(schema, 1, 42), rows) << schema;
}

TEST(Mock, ArrayLengths) {
  // Comparing the whole set of lengths seen in 200 rows tests both ends of the range and that the
  // lengths between them occur. A minItems of 0 counts as 1, a missing one as 2, and minItems wins
  // over a lower maxItems.
  const auto lengths = [](const char* schema) {
    std::set<std::size_t> seen;
    const auto rows = read_input_document(mock_text(schema, 200, 42));
    for (const json::value& row : rows->root().items()) seen.insert(row.size());
    return seen;
  };
  EXPECT_EQ(lengths(R"({"type":"array"})"), (std::set<std::size_t>{2, 3, 4, 5}));
  EXPECT_EQ(lengths(R"({"type":"array","minItems":0})"), (std::set<std::size_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(lengths(R"({"type":"array","minItems":3,"maxItems":2})"), (std::set<std::size_t>{3}));
  EXPECT_EQ(lengths(R"({"type":"array","minItems":1,"maxItems":1,"items":{"type":"null"}})"),
            (std::set<std::size_t>{1}));
  // Elements are made under the array's own member name.
  EXPECT_EQ(mock_text(R"({"type":"object","properties":{"roles":{"type":"array","minItems":1,"maxItems":1}},)"
                      R"("required":["roles"]})", 1, 42),
            R"([{"roles":["admin"]}])");
}

TEST(Mock, RefusalsAndLimits) {
  for (const char* schema : {"1", "true", R"("s")"}) {
    const auto made = mock(schema, 1, 42);
    ASSERT_FALSE(made.ok()) << schema;
    EXPECT_EQ(made.error().message, kNoSchemaMessage);
  }
  // Nested arrays multiply: 40 levels of at least two elements is far past the limit.
  std::string nested = R"({"type":"string"})";
  // This asks for at least 2^40 innermost values, over a million million, so generation has to
  // stop on reaching the limit and cannot measure a finished result.
  for (int i = 0; i < 40; ++i) nested = R"({"type":"array","minItems":2,"items":)" + nested + "}";
  const auto huge = mock(nested, 1, 42);
  ASSERT_FALSE(huge.ok());
  EXPECT_EQ(huge.error().message, "Mock data would be larger than 1000000 values; ask for fewer rows or smaller arrays");
  EXPECT_FALSE(mock(R"({"type":"array","minItems":1e300})", 1, 42).ok());

  // The deepest schema a reader accepts still gives rows that can be read back.
  std::string deep;
  // Starting at 1 leaves room for the innermost null schema, so the text is exactly kMaxDepth
  // objects deep. The rows reach the same depth: kMaxDepth - 1 arrays inside the array of rows.
  for (std::size_t i = 1; i < json::kMaxDepth; ++i) deep += R"({"type":"array","minItems":1,"maxItems":1,"items":)";
  deep += R"({"type":"null"})" + std::string(json::kMaxDepth - 1, '}');
  const auto deepest = mock(deep, 1, 42);
  ASSERT_TRUE(deepest.ok());
  EXPECT_TRUE(read_input_document(*deepest).ok());

  // A schema built deeper than that in memory is refused, not followed down.
  json::document_builder builder;
  json::value schema = builder.object(std::span<const json::member>{});
  // With the empty object at its core this makes kMaxDepth + 1 levels, one more than the text
  // above.
  for (std::size_t i = 0; i < json::kMaxDepth; ++i) {
    const std::pair<std::string_view, json::value> members[] = {
        {"type", builder.string("array")}, {"minItems", json::value::number(1)}, {"items", schema}};
    schema = builder.object(members);
  }
  const json::document built = std::move(builder).finish(schema);
  const auto refused = generate_mock(built, {"users", 1, 42, kNewYear2026});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().message, "Mock data would be nested more than 10000 levels deep");
}

}  // namespace
}  // namespace vellumtide::tools::schema
