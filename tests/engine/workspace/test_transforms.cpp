/*
 * Runs text actions on whole JSON documents and checks the two halves of what comes back: the new
 * text, if there is one, and the notice to show, if there is one. A table covers ordinary inputs,
 * blank text, broken JSON and JSON wrapped in strings. Separate tests cover the auto-fix offer,
 * the round trip through a string, and nesting deep enough to exhaust a recursive reader.
 */
#include <gtest/gtest.h>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/workspace/transforms.h"

using namespace vellumtide::workspace;

namespace {

// One row of the table. `kind` decides whether a notice is expected; when it is empty, `message`
// is not compared, so such rows leave it blank.
struct expectation {
  transform action;
  std::string_view input;
  std::optional<std::string_view> text;  // new document text, or none when unchanged
  std::optional<notice_kind> kind;
  std::string_view message;
};

}  // namespace

TEST(Transforms, OutcomesForEachAction) {
  // Beautify and minify unwrap JSON held in strings, through more than one layer: the third row
  // peels two and ends at {"a": 1}. A string whose content is no JSON, such as "hello", stays
  // quoted. Parse peels one layer and accepts plain text. Minify has no error row: broken JSON
  // just gets its whitespace runs collapsed.
  const expectation cases[] = {
      {transform::beautify, R"({"a":1,"b":[]})", "{\n  \"a\": 1,\n  \"b\": []\n}", notice_kind::success,
       "JSON formatted successfully!"},
      {transform::beautify, R"("{\"a\":[1]}")", "{\n  \"a\": [\n    1\n  ]\n}", notice_kind::success,
       "JSON formatted successfully!"},
      {transform::beautify, R"("\"{\\\"a\\\":1}\"")", "{\n  \"a\": 1\n}", notice_kind::success,
       "JSON formatted successfully!"},
      {transform::beautify, R"("123")", "123", notice_kind::success, "JSON formatted successfully!"},
      {transform::beautify, R"("hello")", R"("hello")", notice_kind::success, "JSON formatted successfully!"},
      {transform::beautify, R"({"b":1,"1":2})", "{\n  \"1\": 2,\n  \"b\": 1\n}", notice_kind::success,
       "JSON formatted successfully!"},
      {transform::beautify, " \n\t ", std::nullopt, notice_kind::information, "Please add JSON first!"},
      {transform::beautify, "{a:1}", std::nullopt, notice_kind::error,
       "Invalid JSON: Expected property name or '}' at line 1 column 2"},
      {transform::minify, R"({ "a" : [ 1 , 2 ] })", R"({"a":[1,2]})", std::nullopt, ""},
      {transform::minify, R"("[1, 2]")", "[1,2]", std::nullopt, ""},
      {transform::minify, "{ a:  \"x   y\" }", "{ a: \"x y\" }", std::nullopt, ""},
      {transform::minify, "\xC2\xA0{\xE2\x80\x83 a:\n\n1 }\xEF\xBB\xBF", "{ a: 1 }", std::nullopt, ""},
      {transform::minify, "", std::nullopt, notice_kind::information, "Please add JSON first!"},
      {transform::stringify, R"({"a":"b"})", R"("{\"a\":\"b\"}")", notice_kind::success,
       "JSON stringified successfully!"},
      {transform::stringify, R"("{\"a\":\"b\"}")", R"("\"{\\\"a\\\":\\\"b\\\"}\"")", notice_kind::success,
       "JSON stringified successfully!"},
      {transform::stringify, "[", std::nullopt, notice_kind::error,
       "Invalid JSON: Unexpected end of JSON input at line 1 column 2"},
      {transform::parse, R"("{\"a\":\"b\"}")", R"({"a":"b"})", notice_kind::success,
       "JSON string parsed successfully!"},
      {transform::parse, R"("  not json  ")", "  not json  ", notice_kind::success, "JSON string parsed successfully!"},
      {transform::parse, R"({"a":1})", std::nullopt, notice_kind::information,
       "JSON is already parsed — it is not a string."},
  };
  for (const auto& c : cases) {
    const action_outcome out = run_transform(c.action, c.input);
    EXPECT_EQ(out.text, c.text ? std::optional<std::string>(*c.text) : std::nullopt) << c.input;
    // This must stop the test on a mismatch, because the checks below dereference `c.kind`
    // whenever the outcome carries a notice.
    ASSERT_EQ(out.message.has_value(), c.kind.has_value()) << c.input;
    if (out.message) {
      EXPECT_EQ(out.message->kind, *c.kind) << c.input;
      EXPECT_EQ(out.message->text, c.message) << c.input;
    }
  }
}

TEST(Transforms, InvalidJsonNoticeOffersAutoFixForFiveSeconds) {
  // The trailing comma makes this invalid, which brings the error notice with its offer.
  const action_outcome out = run_transform(transform::beautify, "[1,]");
  ASSERT_TRUE(out.message);
  EXPECT_TRUE(out.message->offers_auto_fix);
  EXPECT_EQ(out.message->duration_ms, 5000);
}

TEST(Transforms, StringifyThenParseRestoresCompactText) {
  const auto once = run_transform(transform::stringify, R"({ "a" : "b" })");
  const auto back = run_transform(transform::parse, *once.text);
  EXPECT_EQ(back.text, R"({"a":"b"})");
}

TEST(Transforms, DeepDocumentsNeitherCrashNorHang) {
  // A million unclosed brackets are invalid as well as deep. Minify therefore hands them back
  // unchanged, having no whitespace to collapse, while the other three actions report an error.
  const std::string deep(1'000'000, '[');
  for (const transform t : {transform::beautify, transform::minify, transform::stringify, transform::parse}) {
    const action_outcome out = run_transform(t, deep);
    if (t == transform::minify) {
      EXPECT_EQ(out.text, deep);
    } else {
      ASSERT_TRUE(out.message);
      EXPECT_EQ(out.message->kind, notice_kind::error);
    }
  }
  // 10,000 levels around 200,000 numbers would indent to about 4 GB.
  std::string wide = std::string(9999, '[') + "[0";
  for (int i = 0; i < 200000; ++i) wide += ",0";
  wide += std::string(10000, ']');
  const action_outcome refused = run_transform(transform::beautify, wide);
  EXPECT_FALSE(refused.text);
  ASSERT_TRUE(refused.message);
  EXPECT_EQ(refused.message->kind, notice_kind::error);

  // Here the nesting is closed and already compact, so minify must return the same 10,000
  // characters.
  const std::string nested = std::string(5000, '[') + std::string(5000, ']');
  EXPECT_EQ(run_transform(transform::minify, nested).text, nested);
}
