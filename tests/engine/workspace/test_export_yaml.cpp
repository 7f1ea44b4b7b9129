// YAML export: scalars as the writer renders them, block layout, literal blocks.

#include "export_cases.h"

namespace vellumtide::workspace::convert {
namespace {

TEST(ExportYaml, Documents) {
  const export_case cases[] = {
      {"\"true\"", "true"},                                  // strings are not quoted
      {"true", "true"},
      {"null", "null"},
      {"1e-7", "1e-7"},
      {R"("tab\there \"q\" back\\slash")", R"(tab\there \"q\" back\\slash)"},
      {R"({"a":"x\ny"})", "a: |\n  x\n  y"},
      {"[]", "[]"},
      {"{}", "{}"},
      {R"({"a":1,"b":null,"c":"s","d":{"e":[1,2]}})", "a: 1\nb: null\nc: s\nd:\n  e:\n    - 1\n    - 2"},
      {R"([1,"s",null])", "- 1\n- s\n- null"},
      {R"([{"a":1,"b":2},[3,4]])", "- \n  a: 1\n  b: 2\n- \n  - 3\n  - 4"},
      // A container inside an array keeps its first line's own indentation after the dash.
      {R"({"x":[{"a":1,"b":2}]})", "x:\n  -     a: 1\n        b: 2"},
      {R"({"x":[[1,2]]})", "x:\n  -     - 1\n        - 2"},
      {R"([[[1]]])", "- \n  -     - 1"},
      // Empty containers on their own line are indented to their level, so they read back.
      {R"({"a":[],"b":{"c":{}}})", "a:\n  []\nb:\n  c:\n    {}"},
      {R"([[],{}])", "- \n  []\n- \n  {}"},
      {R"({"a":[[],{}]})", "a:\n  - []\n  - {}"},
      // A literal block is indented one level past the line holding "|", at any depth.
      {R"({"o":{"m":"l1\nl2"}})", "o:\n  m: |\n    l1\n    l2"},
      {R"(["p\nq"])", "- |\n  p\n  q"},
      {R"({"k":["p\nq"]})", "k:\n  - |\n    p\n    q"},
      {R"({"k":[{"z":"a\n"}]})", "k:\n  -     z: |\n          a\n          "},
  };
  expect_exports(export_format::yaml, cases);
}

}  // namespace
}  // namespace vellumtide::workspace::convert
