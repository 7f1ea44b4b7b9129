// CSV to JSON: the quote-toggle splitter, the one- and many-column forms, and round trips.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/parse.h"
#include "engine/json/write.h"
#include "engine/workspace/convert/export.h"
#include "engine/workspace/convert/import_csv.h"

namespace vellumtide::workspace::convert {
namespace {

std::string converted(std::string_view csv) {
  auto text = csv_to_json_text(csv);
  if (!text) return "error: " + text.error().message;
  auto doc = json::parse(*text);
  if (!doc) return "not JSON: " + *text;
  return json::write(doc->root(), json::layout::compact);
}

TEST(ImportCsv, Conversions) {
  struct csv_case {
    std::string_view csv, want;
  };
  const csv_case cases[] = {
      {"name,age\n\"Smith, J\",42\nLee\n", R"([{"name":"Smith, J","age":"42"},{"name":"Lee","age":""}])"},
      {"name\nAnn\nBob,extra\n", R"(["Ann","Bob"])"},                       // one column: first fields
      {"", "[]"},
      {" \n\t\r\n", "[]"},
      {"a,b", "[]"},                                                            // a header alone
      {"a,b\r\n1,2\r\n\r\n   \r\n3,4", R"([{"a":"1","b":"2"},{"a":"3","b":"4"}])"},
      {"a,b\n1,2,3,4", R"([{"a":"1","b":"2"}])"},                             // extra fields dropped
      {"a,b,a\n1,2,3", R"([{"a":"3","b":"2"}])"},                             // repeated header: later value, first place
      {"z,10,2\nx,y,w", R"([{"2":"w","10":"y","z":"x"}])"},                   // index names first, as objects order them
      {" a , b \n  1  ,\t2\t", R"([{"a":"1","b":"2"}])"},                     // fields trimmed
      {"a,b\n\"x \"\"q\"\" y\",\"\"", R"([{"a":"x \"q\" y","b":""}])"},       // "" inside quotes is one quote
      {"a,b\nx\"y\"z,\"\"\"\"", R"([{"a":"xyz","b":"\""}])"},                // quotes vanish where they stand
      {"a,b\n\"unbalanced, still,1", R"([{"a":"unbalanced, still,1","b":""}])"},  // no closing quote: rest of line
      {"a,b\n\"open\nclose\",2", R"([{"a":"open","b":""},{"a":"close,2","b":""}])"},  // quotes do not span lines
      {"a,b\n,", R"([{"a":"","b":""}])"},
      {"\xEF\xBB\xBFid,v\n1,2", R"([{"id":"1","v":"2"}])"},                  // a byte-order mark is trimmed away
      {"a,b\nt\\u,\"ctl\x01\"", R"([{"a":"t\\u","b":"ctl\u0001"}])"},       // escapes in the JSON text
  };
  for (const auto& c : cases) EXPECT_EQ(converted(c.csv), c.want) << c.csv;
}

TEST(ImportCsv, WritesTheIndentedForm) {
  EXPECT_EQ(*csv_to_json_text("a,b\n1,2\n3,4"),
            "[\n  {\n    \"a\": \"1\",\n    \"b\": \"2\"\n  },\n  {\n    \"a\": \"3\",\n    \"b\": \"4\"\n  }\n]");
  EXPECT_EQ(*csv_to_json_text("only\nx"), "[\n  \"x\"\n]");
}

TEST(ImportCsv, SplitterKeepsViewsValidAcrossQuotedFields) {
  std::vector<std::string_view> fields;
  std::string scratch;
  split_csv_line(R"("a""b",plain,"c,d"  ,  e)", fields, scratch);
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(fields[0], "a\"b");
  EXPECT_EQ(fields[1], "plain");
  EXPECT_EQ(fields[2], "c,d");
  EXPECT_EQ(fields[3], "e");
}

TEST(ImportCsv, FlatStringRecordsSurviveAnExportRoundTrip) {
  const std::string_view records =
      R"([{"id":"1","name":"Smith, J","quote":"she said \"hi\"","unicode":"café ✓"},{"id":"2","name":"Lee","quote":"","unicode":"x"}])";
  auto csv = export_text(export_format::csv, records);
  ASSERT_TRUE(csv);
  EXPECT_EQ(converted(*csv), records);
}

TEST(ImportCsv, WideHeaderWithShortRowsIsBoundedNotExhausting) {
  // Each short row fills every column of the header: 200 long names make a 2-byte row about
  // 10 kB of JSON. The output is held to its bound (lowered here from 1 GiB to 1 MB).
  std::string csv;
  for (int i = 0; i < 200; ++i) csv += (i ? "," : "") + std::string(40, 'c') + std::to_string(i);
  csv += '\n';
  for (int i = 0; i < 1000; ++i) csv += "x\n";
  constexpr std::size_t kLimit = 1 << 20;
  auto text = csv_to_json_text(csv, kLimit);
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error().kind, error_kind::limit);
  EXPECT_TRUE(csv_to_json_text(csv.substr(0, csv.size() - 1900), kLimit));
}

}  // namespace
}  // namespace vellumtide::workspace::convert
