// Which conversion a file gets, and what the import result says.

#include <gtest/gtest.h>

#include "engine/workspace/convert/import.h"

namespace vellumtide::workspace::convert {
namespace {

TEST(ImportRules, MediaTypeFirstThenExtension) {
  struct source_case {
    std::string_view name, mime;
    std::optional<import_source> want;
  };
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

TEST(ImportRules, BinaryContentIsRefusedClearly) {
  const std::string binary("a,b\n\xff\xfe\x00\x01", 8);
  auto r = import_file({binary, "x.csv", ""});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "The file is not UTF-8 text (byte 4)");
}

}  // namespace
}  // namespace vellumtide::workspace::convert
