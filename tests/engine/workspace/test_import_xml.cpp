// XML to JSON: attributes, text, repeated children, and documents that are not well-formed.

#include <gtest/gtest.h>

#include <string>

#include "engine/json/write.h"
#include "engine/workspace/convert/import_xml.h"

namespace vellumtide::workspace::convert {
namespace {

std::string converted(std::string_view xml) {
  auto doc = xml_to_json(xml);
  if (!doc) return "error: " + doc.error().message;
  return json::write(doc->root(), json::layout::compact);
}

TEST(ImportXml, Conversions) {
  struct xml_case {
    std::string_view xml, want;
  };
  const xml_case cases[] = {
      {R"(<a x="1"><b>2</b><b>3</b><c/></a>)", R"({"a":{"@x":"1","b":["2","3"],"c":""}})"},
      {R"(<a x="1">t</a>)", R"({"a":{"@x":"1","#text":"t"}})"},
      {"<a>t</a>", R"({"a":"t"})"},
      {R"(<a x="1"/>)", R"({"a":{"@x":"1"}})"},            // no text: no "#text"
      {"<a>  \n t u \t</a>", R"({"a":"t u"})"},           // trimmed
      {R"(<a z="1" b="2" m="3"/>)", R"({"a":{"@z":"1","@b":"2","@m":"3"}})"},  // document order
      // Text between children, comments and processing instructions are dropped.
      {"<a>x<b>1</b>y<!-- c --><?pi d?><b>2</b>z</a>", R"({"a":{"b":["1","2"]}})"},
      // A leaf's text content: character data, CDATA and entities, not comments.
      {"<a>1 &lt; 2<![CDATA[ & <3>]]><!--no--> &#x41;</a>", R"({"a":"1 < 2 & <3> A"})"},
      // Repeated names gather in arrays, in order, wherever they stand between others.
      {"<r><b>1</b><c>x</c><b>2</b><b>3</b></r>", R"({"r":{"b":["1","2","3"],"c":"x"}})"},
      {"<r><i><v>1</v></i><i><v>2</v><v>3</v></i></r>", R"({"r":{"i":[{"v":"1"},{"v":["2","3"]}]}})"},
      {R"(<r k="v"><c/></r>)", R"({"r":{"@k":"v","c":""}})"},
      // Prefixes stay in names; values are never numbers or booleans.
      {R"(<x:a xmlns:x="urn:x" x:n="1"><x:b>true</x:b></x:a>)", R"({"x:a":{"@xmlns:x":"urn:x","@x:n":"1","x:b":"true"}})"},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>é</a>", R"({"a":"é"})"},  // the text is already decoded
      // Not well-formed: the whole content under "_raw".
      {"<a><b></a>", R"({"_raw":"<a><b></a>"})"},
      {"", R"({"_raw":""})"},
      {"plain text", R"({"_raw":"plain text"})"},
      {"<a/><b/>", R"({"_raw":"<a/><b/>"})"},
      {"<a>&nbsp;</a>", R"({"_raw":"<a>&nbsp;</a>"})"},
      {R"(<a x="1" x="2"/>)", R"({"_raw":"<a x=\"1\" x=\"2\"/>"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(converted(c.xml), c.want) << c.xml;
}

TEST(ImportXml, ManyDistinctAndRepeatedChildren) {
  std::string xml = "<r>";
  for (int i = 0; i < 50; ++i) xml += "<n" + std::to_string(i) + ">" + std::to_string(i) + "</n" + std::to_string(i) + ">";
  for (int i = 0; i < 50; ++i) xml += "<n7>again</n7>";
  xml += "</r>";
  auto doc = xml_to_json(xml);
  ASSERT_TRUE(doc);
  const json::value& r = *doc->root().find("r");
  EXPECT_EQ(r.size(), 50u);
  EXPECT_EQ(r.members()[7].name(), "n7");
  EXPECT_EQ(r.members()[7].value().size(), 51u);
  EXPECT_EQ(r.members()[49].value().as_string(), "49");
}

TEST(ImportXml, EntityExpansionBombIsNotExpanded) {
  std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE l [\n<!ENTITY l0 \"lollollollollollollollollollol\">\n";
  for (int i = 1; i <= 9; ++i) {
    xml += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) xml += "&l" + std::to_string(i - 1) + ";";
    xml += "\">\n";
  }
  xml += "]>\n<l>&l9;</l>";
  auto doc = xml_to_json(xml);
  ASSERT_TRUE(doc);
  ASSERT_NE(doc->root().find("_raw"), nullptr);
}

TEST(ImportXml, DepthIsBounded) {
  const auto nested = [](int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<a>";
    for (int i = 0; i < depth; ++i) xml += "</a>";
    return xml;
  };
  EXPECT_TRUE(xml_to_json(nested(9999)));
  auto deep = xml_to_json(nested(100000));
  ASSERT_FALSE(deep);
  // The 10000th <a> opens at byte 29997.
  EXPECT_EQ(deep.error().message, "Elements nest deeper than 9999 levels at line 1, column 29998");
}

}  // namespace
}  // namespace vellumtide::workspace::convert
