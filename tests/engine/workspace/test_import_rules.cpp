// Which conversion a file gets, and what the import result says.

#include <gtest/gtest.h>

#include "engine/workspace/convert/import.h"

namespace vellumtide::workspace::convert {
namespace {

// Checks how a file's name and media type choose a conversion, and what import_file then returns.
// The first test looks at the choice alone. The others pass content through import_file and check
// the JSON, the recorded source and the message, or the error prefixed with the format's name.
TEST(ImportRules, MediaTypeFirstThenExtension) {
  struct source_case {
    std::string_view name, mime;
    // An empty optional means that the content is taken without conversion.
    std::optional<import_source> want;
  };
  // The xml rule is tried on both media type and extension before csv or yaml get a turn. So
  // x.yaml sent as text/xml is xml, and x.xml sent as text/csv is xml as well.
  const source_case cases[] = {
      {"a.xml", "", import_source::xml},
      {"A.XML", "", import_source::xml},
      {"data.csv", "", import_source::csv},
      {"x.yaml", "", import_source::yaml},
      {"x.YML", "", import_source::yaml},
      {"x.json", "", std::nullopt},
      {"x.txt", "", std::nullopt},
      {"", "", std::nullopt},
      {"csv", "", import_source::csv},                  // no dot: the whole name is the extension
      {"archive.tar.yml", "", import_source::yaml},     // the part after the last dot
      {"x.yaml", "text/xml", import_source::xml},       // the media type's rule comes first
      {"x.xml", "text/csv", import_source::xml},        // ... but xml by extension is rule 1
      {"x.json", "TEXT/CSV", import_source::csv},
      {"x.json", "application/x-yaml", import_source::yaml},
      {"x.json", "text/x-yml", import_source::yaml},
      {"x.json", "application/json", std::nullopt},
      {"x.yaml", "application/xhtml+xml", import_source::xml},
      {"upload", "text/csv", import_source::csv},        // a name that says nothing
      {"download.bin", "text/yaml", import_source::yaml},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(import_source_of(c.name, c.mime), c.want) << c.name << " / " << c.mime;
  }
}

TEST(ImportRules, ResultsAndMessages) {
  auto xml = import_file({"<a>t</a>", "a.xml", ""});
  ASSERT_TRUE(xml);
  EXPECT_EQ(xml->json, "{\n  \"a\": \"t\"\n}");
  EXPECT_EQ(xml->converted_from, import_source::xml);
  EXPECT_EQ(xml->success_message, "XML file converted to JSON!");

  auto csv = import_file({"a,b\n1,2", "t.csv", ""});
  ASSERT_TRUE(csv);
  EXPECT_EQ(csv->success_message, "CSV file converted to JSON!");
  // Reading through the optional needs a converted file; for content taken as it is,
  // converted_from is empty.
  EXPECT_EQ(source_name(*csv->converted_from), "csv");

  auto yaml = import_file({"a: 1", "t.yml", ""});
  ASSERT_TRUE(yaml);
  EXPECT_EQ(yaml->json, "{\n  \"a\": 1\n}");
  EXPECT_EQ(yaml->success_message, "YAML file converted to JSON!");

  // Anything else is taken as it is, valid or not.
  auto other = import_file({"{not json", "notes.json", ""});
  ASSERT_TRUE(other);
  EXPECT_EQ(other->json, "{not json");
  EXPECT_FALSE(other->converted_from);
  EXPECT_EQ(other->success_message, "File imported successfully!");
}

TEST(ImportRules, FailuresNameTheFormatAndThePlace) {
  std::string deep_xml;
  for (int i = 0; i < 10000; ++i) deep_xml += "<a>";
  const struct {
    // A std::string keeps the zero byte in the CSV case, whose length of 8 is given because a
    // plain literal would end at that byte.
    std::string content;
    const char* name;
    const char* message_start;
  } cases[] = {
      {std::string("a,b\n\xff\xfe\x00\x01", 8), "x.csv", "CSV: The file is not UTF-8 text at line 2, column 1"},
      {"<a>\n  <b>\xc3</b>", "x.xml", "XML: The file is not UTF-8 text at line 2, column 6"},
      {"a: 1\nb: [1, 2\nc: 3\n", "x.yaml", "YAML: did not find expected ',' or ']' at line 3, column 2:"},
      {"a: 1\na: 2\n", "x.yml", "YAML: Map keys must be unique at line 2, column 1:"},
      {"\n" + deep_xml, "x.xml", "XML: Elements nest deeper than 9999 levels at line 2, column 29998"},
  };
  for (const auto& c : cases) {
    const auto r = import_file({c.content, c.name, ""});
    ASSERT_FALSE(r) << c.name;
    // Only the start is compared, since YAML messages go on with an excerpt of the source after
    // the colon.
    EXPECT_TRUE(r.error().message.starts_with(c.message_start)) << r.error().message;
  }
}

}  // namespace
}  // namespace vellumtide::workspace::convert
