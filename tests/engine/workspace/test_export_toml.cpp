// TOML export: member lines, inline arrays and tables, key and string quoting.

#include "export_cases.h"

namespace vellumtide::workspace::convert {
namespace {

TEST(ExportToml, Documents) {
  const export_case cases[] = {
      {R"({"a":null})", "a = null"},
      {R"({"a b":1})", "\"a b\" = 1"},
      {R"({"q\"k":1,"":2,"ok_-9":3})", "\"q\\\"k\" = 1\n\"\" = 2\nok_-9 = 3"},
      {R"({"s":"plain","t":true,"n":-1.5})", "s = \"plain\"\nt = true\nn = -1.5"},
      {R"({"s":"a\"b\\c"})", R"(s = """a\"b\\c""")"},
      {R"({"s":"two\nlines"})", "s = \"\"\"two\nlines\"\"\""},
      {R"({"s":"\nlead"})", R"(s = """\nlead""")"},                    // a leading line feed is escaped
      {R"({"e":{},"a":[],"o":{"x":1,"y":"z"}})", "e = {}\na = []\no = { x = 1, y = \"z\" }"},
      {R"({"o":{"p":{"q":1,"r":2}}})", "o = { p = q = 1\nr = 2 }"},   // a nested table is its member lines
      {R"({"a":[1,"s",true]})", "a = [1, \"s\", true]"},
      {R"({"a":[1,{"b":2,"c d":3},[4,5]]})", "a = [{1}, {b = 2, \"c d\" = 3}, {0 = 4, 1 = 5}]"},
      {R"([1,{"a":2,"b c":3},[4]])", "[1, { a = 2, \"b c\" = 3 }, { 0 = 4 }]"},
      {"[]", "[]"},
      {"{}", ""},
      {"\"top\"", "\"top\""},
      {"7", "7"},
  };
  expect_exports(export_format::toml, cases);
}

}  // namespace
}  // namespace vellumtide::workspace::convert
