// The export formats, file names, the JSON writer, and what every writer makes of text that is
// not JSON or of a document whose output would be too large.

#include <gtest/gtest.h>

#include <string>

#include "engine/workspace/convert/export.h"
#include "engine/workspace/convert/output_budget.h"

namespace vellumtide::workspace::convert {
namespace {

TEST(ExportFiles, FormatsNamesAndMediaTypes) {
  struct format_case {
    export_format format;
    std::string_view entry, extension, media;
  };
  const format_case cases[] = {
      {export_format::json, "JSON", "json", "application/json"}, {export_format::xml, "XML", "xml", "application/xml"},
      {export_format::csv, "CSV", "csv", "text/csv"},            {export_format::yaml, "YAML", "yaml", "application/x-yaml"},
      {export_format::sql, "SQL", "sql", "text/sql"},            {export_format::toml, "TOML", "toml", "text/toml"},
      {export_format::toon, "TOON", "toon", "text/plain"},
  };
  ASSERT_EQ(export_formats().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const export_format_info& info = export_formats()[i];
    EXPECT_EQ(info.format, cases[i].format);
    EXPECT_EQ(info.menu_entry, cases[i].entry);
    EXPECT_EQ(info.extension, cases[i].extension);
    EXPECT_EQ(info.media_type, cases[i].media);
    EXPECT_EQ(export_format_named(cases[i].extension), cases[i].format);
    EXPECT_EQ(export_format_named(cases[i].entry), cases[i].format);
  }
  EXPECT_FALSE(export_format_named("yml"));
}

TEST(ExportFiles, DefaultNameIsTheUtcDate) {
  EXPECT_EQ(default_export_name(export_format::json, 0), "export-1970-01-01.json");
  // 2024-02-29 23:59:59.999 UTC, and the next millisecond.
  EXPECT_EQ(default_export_name(export_format::toon, 1709251199999), "export-2024-02-29.toon");
  EXPECT_EQ(default_export_name(export_format::sql, 1709251200000), "export-2024-03-01.sql");
  EXPECT_EQ(default_export_name(export_format::csv, -1), "export-1969-12-31.csv");

  auto named = export_document(export_format::yaml, "{}", "mine.yaml", 0);
  ASSERT_TRUE(named);
  EXPECT_EQ(named->name, "mine.yaml");
  EXPECT_EQ(named->media_type, "application/x-yaml");
  auto unnamed = export_document(export_format::xml, "{}", "", 1709251200000);
  EXPECT_EQ(unnamed->name, "export-2024-03-01.xml");
}

TEST(ExportFiles, JsonIsIndentedOrKeptAsItIs) {
  EXPECT_EQ(*export_text(export_format::json, R"({"a":[1,{"b":null}],"c":{}})"),
            "{\n  \"a\": [\n    1,\n    {\n      \"b\": null\n    }\n  ],\n  \"c\": {}\n}");
  EXPECT_EQ(*export_text(export_format::json, "{oops"), "{oops");
}

TEST(ExportFiles, TextThatIsNotJsonStillGivesAFileExceptCsv) {
  const std::string_view text = "not <json> & 'x'";
  struct plain_case {
    export_format format;
    std::string_view want;
  };
  const plain_case cases[] = {
      {export_format::json, text},
      {export_format::yaml, text},
      {export_format::toml, text},
      {export_format::toon, text},
      {export_format::xml, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>not &lt;json&gt; &amp; 'x'</root>"},
      {export_format::sql,
       "CREATE TABLE IF NOT EXISTS export_table (\n  value TEXT\n);\n\n"
       "INSERT INTO export_table (value) VALUES ('not <json> & ''x''');"},
  };
  for (const auto& c : cases) EXPECT_EQ(*export_text(c.format, text), c.want) << info_of(c.format).extension;
  auto csv = export_text(export_format::csv, text);
  ASSERT_FALSE(csv);
  EXPECT_EQ(csv.error().message, "Unable to convert JSON to CSV");
}

TEST(ExportFiles, LoneSurrogatesAreWrittenAsReplacementCharacters) {
  EXPECT_EQ(*export_text(export_format::toon, R"("a\ud800b")"), "\"a\xEF\xBF\xBD" "b\"");
  EXPECT_EQ(*export_text(export_format::yaml, R"("a\ud800b")"), "a\\ud800b");  // escaped, so kept
}

std::string nested_objects(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "{\"k\":";
  s += "1";
  for (int i = 0; i < depth; ++i) s += "}";
  return s;
}

TEST(ExportFiles, DeepDocumentsAreWrittenWithoutRecursion) {
  // The deepest document the model holds; these layouts stay small at any depth.
  for (const export_format f : {export_format::toml, export_format::csv, export_format::sql}) {
    EXPECT_TRUE(export_text(f, nested_objects(10000))) << info_of(f).extension;
  }
  // Indented layouts grow with the square of the depth; 3,000 levels is about 9 MB.
  for (const export_format f : {export_format::json, export_format::yaml, export_format::toon}) {
    auto out = export_text(f, nested_objects(3000));
    ASSERT_TRUE(out) << info_of(f).extension;
    EXPECT_GT(out->size(), 9'000'000u);
  }
}

TEST(ExportFiles, OutputsPastTheBoundFailInsteadOfExhaustingMemory) {
  // The bound is lowered here from 1 GiB to 1 MB; the outputs below would need about 9 MB
  // (indentation) and, for XML, about 9 GB (each level indents by the sum of those above).
  constexpr std::size_t kLimit = 1 << 20;
  const std::string deep = nested_objects(3000);
  for (const export_format f : {export_format::json, export_format::yaml, export_format::toon, export_format::xml}) {
    auto out = export_text(f, deep, kLimit);
    ASSERT_FALSE(out) << info_of(f).extension;
    EXPECT_EQ(out.error().kind, error_kind::limit);
  }
  EXPECT_TRUE(export_text(export_format::xml, nested_objects(100), kLimit));
}

}  // namespace
}  // namespace vellumtide::workspace::convert
