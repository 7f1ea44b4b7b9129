// TOON export: quoted strings, block layout, blank lines between top-level elements.

#include "export_cases.h"

namespace vellumtide::workspace::convert {
namespace {

TEST(ExportToon, Documents) {
  const export_case cases[] = {
      {"[1,2]", "1\n\n2"},
      {R"("say \"hi\"")", R"("say \"hi\"")"},
      // Backslashes and line breaks are escaped so a string cannot end early or break lines.
      {R"("C:\\dir\\")", R"("C:\\dir\\")"},
      {R"("a\nb\tc")", R"("a\nb\tc")"},
      {R"({"a":1,"b":null,"c":"x","d":{"e":true}})", "a: 1\nb: null\nc: \"x\"\nd:\n  e: true"},
      {R"({"l":[1,{"k":"v","w":2}]})", "l:\n  - 1\n  -     k: \"v\"\n        w: 2"},
      {R"({"e":[],"o":{}})", "e:\n[]\no:\n{}"},
      {R"([{"a":1},[2,3],"s"])", "a: 1\n\n- 2\n- 3\n\n\"s\""},
      {"[]", "[]"},
      {"{}", "{}"},
      {"null", "null"},
  };
  expect_exports(export_format::toon, cases);
}

}  // namespace
}  // namespace vellumtide::workspace::convert
