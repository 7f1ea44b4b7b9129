// XML export: tags, escaping, repeated tags for arrays, and the writer's indentation rule.

#include "export_cases.h"

namespace vellumtide::workspace::convert {
namespace {

constexpr std::string_view kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

TEST(ExportXml, Documents) {
  const std::string head(kDecl);
  const std::string cases_text[][2] = {
      {R"({"a":{"b":1}})", head + "<root>\n<a>\n      <b>1</b>\n  </a>\n</root>"},
      {R"({"a":1,"b":"x<&>\"'","c":true,"d":null})",
       head + "<root>\n  <a>1</a>\n  <b>x&lt;&amp;&gt;&quot;&apos;</b>\n  <c>true</c>\n  <d />\n</root>"},
      {R"({"a":[1,2]})", head + "<root>\n<a>1</a>\n  <a>2</a>\n</root>"},       // an array repeats its tag
      {R"({"a":[7]})", head + "<root>\n  <a>7</a>\n</root>"},
      {R"({"a":[]})", head + "<root>\n  \n</root>"},                          // an empty array is an empty line
      {R"({"e":{}})", head + "<root>\n<e>\n  \n  </e>\n</root>"},      // later lines all take the indent
      {R"({})", head + "<root>\n\n</root>"},
      {R"([])", head + "<root>\n\n</root>"},
      {R"([1,{"k":"v"},null,[2,3]])", head + "<root>\n<item>1</item>\n<item>\n  <k>v</k>\n</item>\n<item />\n<item>2</item>\n<item>3</item>\n</root>"},
      {"42", head + "<root>42</root>"},
      {"\"s\"", head + "<root>s</root>"},
      {"null", head + "<root>\n<root />\n</root>"},
      {"1e21", head + "<root>1e+21</root>"},
      {R"({"a":{"b":{"c":1}}})", head + "<root>\n<a>\n  <b>\n            <c>1</c>\n      </b>\n  </a>\n</root>"},
  };
  for (const auto& c : cases_text) {
    auto out = export_text(export_format::xml, c[0]);
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, c[1]) << c[0];
  }
}

}  // namespace
}  // namespace vellumtide::workspace::convert
